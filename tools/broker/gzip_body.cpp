/*
 * Compresses a whole body in memory with a single zlib call, and throws std::runtime_error when
 * zlib cannot start or finish.
 */
#include "tools/broker/gzip_body.h"

#include <zlib.h>

#include <stdexcept>

namespace broker {

std::string gzip(std::string_view body) {
  z_stream stream{};
  // 15 window bits, plus 16: a gzip header and trailer instead of zlib's.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    throw std::runtime_error("gzip: cannot start");
  // deflateBound gives an upper limit for the output, so one deflate call with Z_FINISH has room
  // to finish; resize then cuts the string to the bytes written.
  std::string compressed(deflateBound(&stream, static_cast<uLong>(body.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = static_cast<uInt>(compressed.size());
  const int result = deflate(&stream, Z_FINISH);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
  compressed.resize(stream.total_out);
  return compressed;
}

}  // namespace broker
