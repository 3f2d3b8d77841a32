"""scripts/check-layers on a small project of four folders: it passes the tree as written and
fails on each kind of breach, naming the file, the line and the rule.

    python3 check_layers_test.py <scripts/check-layers> <folder of QvLinkManifest.cmake>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK, CMAKE_DIR = sys.argv.pop(1), sys.argv.pop(1)

TABLE = """# Architecture

## Layer rules

| folder | may include |
|---|---|
| `base/core` | — |
| `base/ui` | `base/core` |
| `app/feature` | `base/ui+` |
| `tests` | `base/*`, `app/*` |

## Next section
"""

CMAKE = """cmake_minimum_required(VERSION 3.25)
project(fixture LANGUAGES CXX)
include(@CMAKE_DIR@/QvLinkManifest.cmake)
add_library(base_core STATIC base/core/clock.cpp base/core/clock.h)
add_library(base_ui STATIC base/ui/view.cpp base/ui/view.h)
target_link_libraries(base_ui PUBLIC base_core)
add_library(base_all INTERFACE)
target_link_libraries(base_all INTERFACE base_core base_ui)
add_library(app_feature STATIC app/feature/screen.cpp app/feature/screen.h)
target_link_libraries(app_feature PUBLIC base_ui base_core)
add_library(test_main STATIC tests/support/test_main.cpp)
add_executable(test_feature tests/feature/screen_test.cpp)
target_link_libraries(test_feature PRIVATE app_feature base_ui test_main)
qv_write_link_manifest(${CMAKE_BINARY_DIR}/layer-links.tsv)
"""

FILES = {
    "docs/ARCHITECTURE.md": TABLE,
    "CMakeLists.txt": CMAKE,
    "base/core/clock.h": "#pragma once\n#include <chrono>\n",
    "base/core/clock.cpp": '#include "base/core/clock.h"\n',
    "base/ui/view.h": '#pragma once\n#include "base/core/clock.h"\n',
    "base/ui/view.cpp": '#include "base/ui/view.h"\n',
    "app/feature/screen.h": '#pragma once\n#include "base/ui/view.h"\n',
    "app/feature/screen.cpp": '#include "app/feature/screen.h"\n#include "base/core/clock.h"\n',
    # A test's own header belongs to no library: its includes count as the test program's.
    "tests/feature/screen_helpers.h": '#pragma once\n#include "base/ui/view.h"\n',
    "tests/feature/screen_test.cpp": (
        '#include "app/feature/screen.h"\n#include "screen_helpers.h"\n'
    ),
    "tests/support/test_main.cpp": "int main() { return 0; }\n",
}


def edit(path, old, new):
    def apply(files):
        assert old in files[path], f"{old!r} not in {path}"
        files[path] = files[path].replace(old, new, 1)

    return apply


def add(path, text):
    def apply(files):
        files[path] = files.get(path, "") + text

    return apply


# (what is wrong, the edit of the clean tree, a line the check must print; None: it passes)
CASES = [
    ("nothing", [], None),
    (
        "a lower folder includes a higher one",
        [add("base/ui/view.cpp", '#include "app/feature/screen.h"\n')],
        'base/ui/view.cpp:2: includes "app/feature/screen.h": base/ui may not include app/feature',
    ),
    (
        "an include in a folder the table does not name",
        [add("base/ui/view.cpp", '#include "base/net/socket.h"\n'), add("base/net/socket.h", "")],
        'base/ui/view.cpp:2: includes "base/net/socket.h", in no folder of the table',
    ),
    (
        "a source file in a folder the table does not name",
        [add("base/net/socket.cpp", "")],
        "base/net/socket.cpp: in no folder of the layer table; give base/net a row",
    ),
    (
        "a table pattern that names no folder",
        [edit("docs/ARCHITECTURE.md", "| `base/*`, `app/*` |", "| `base/*`, `apps/*` |")],
        "row tests: apps/* is no folder of the table",
    ),
    (
        "two rows that may include each other",
        [edit("docs/ARCHITECTURE.md", "| `base/core` | — |", "| `base/core` | `base/ui` |")],
        "rows that include each other: base/core -> base/ui -> base/core",
    ),
    (
        "a row that builds on a row below it",
        [edit("docs/ARCHITECTURE.md", "| `base/core` | — |", "| `base/core` | `app/feature+` |")],
        "row base/core: app/feature+ refers to the row of app/feature, which comes after it "
        "(lower layers come first)",
    ),
    (
        "a library in a folder below another library's row",
        [
            add("base/ui/extra/knob.cpp", '#include "base/ui/view.h"\n'),
            edit(
                "CMakeLists.txt",
                "add_library(base_all",
                "add_library(base_knob STATIC base/ui/extra/knob.cpp)\n"
                "target_link_libraries(base_knob PUBLIC base_ui)\nadd_library(base_all",
            ),
        ],
        "base/ui/extra: library base_knob shares the row of base/ui with base_ui; give "
        "base/ui/extra a row of its own",
    ),
    (
        "libraries that link each other",
        [
            add("base/core/clock.cpp", '#include "base/ui/view.h"\n'),
            edit("docs/ARCHITECTURE.md", "| `base/core` | — |\n| `base/ui` | `base/core` |",
                 "| `base/{core,ui}` | — |"),
            edit("CMakeLists.txt", "add_library(base_ui", "target_link_libraries(base_core PUBLIC "
                 "base_ui)\nadd_library(base_ui"),
        ],
        "targets that link each other: base_core -> base_ui -> base_core",
    ),
    (
        "a library linked without an include of its headers",
        [edit("CMakeLists.txt", "base_ui test_main", "base_ui base_core test_main")],
        "target test_feature: links base_core but includes none of its headers",
    ),
    (
        "a header reached only through another library's links",
        [edit("CMakeLists.txt", "PUBLIC base_ui base_core)", "PUBLIC base_ui)")],
        'app/feature/screen.cpp:2: "base/core/clock.h": target app_feature includes a header of '
        "base_core but does not link it",
    ),
    (
        "a test helper's include not linked by the test",
        [edit("CMakeLists.txt", "app_feature base_ui test_main", "app_feature test_main")],
        'tests/feature/screen_helpers.h:2: "base/ui/view.h": target test_feature includes a header '
        "of base_ui but does not link it",
    ),
    (
        "a bundle of libraries stands for those it bundles",
        [edit("CMakeLists.txt", "PUBLIC base_ui base_core)", "PUBLIC base_all)")],
        None,
    ),
    (
        "a bundle none of whose libraries is included",
        [
            edit(
                "CMakeLists.txt",
                "qv_write_link_manifest",
                "target_link_libraries(test_main PRIVATE base_all)\nqv_write_link_manifest",
            )
        ],
        "target test_main: links base_all but includes no header of the libraries it bundles",
    ),
]


class CheckLayersOnAFixtureTree(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.scratch.name, "project")
        # One build folder for every case: CMake finds the compiler once.
        self.build = os.path.join(self.scratch.name, "build")

    def tearDown(self):
        self.scratch.cleanup()

    def run_check(self, edits):
        files = dict(FILES)
        files["CMakeLists.txt"] = CMAKE.replace("@CMAKE_DIR@", CMAKE_DIR)
        for apply in edits:
            apply(files)
        shutil.rmtree(self.root, ignore_errors=True)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
            with open(os.path.join(self.root, path), "w", encoding="utf-8") as out:
                out.write(text)
        configure = ["cmake", "-S", self.root, "-B", self.build]
        subprocess.run(configure, check=True, capture_output=True)
        check = [CHECK, "--root", self.root, self.build]
        return subprocess.run(check, capture_output=True, text=True)

    def test_each_breach_fails_and_names_itself(self):
        for name, edits, expected in CASES:
            with self.subTest(name):
                result = self.run_check(edits)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(expected, result.stdout.splitlines())


if __name__ == "__main__":
    unittest.main()
