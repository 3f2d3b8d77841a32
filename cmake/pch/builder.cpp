// The source of the two targets that build the shared precompiled headers (cmake/QvTargets.cmake,
// qv_precompiled_headers): a target needs one file to compile.
