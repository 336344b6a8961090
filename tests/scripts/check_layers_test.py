#!/usr/bin/env python3
"""scripts/check_layers on small trees of its own: each wrong direction it must refuse, and the
includes it must let through."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers")

CMAKE = """
# addon_library(addon_ignored ignored addon_app) is a comment
addon_library(addon_engine engine PkgConfig::SDL2)
addon_library(addon_physics engine/physics addon_engine)
addon_library(addon_app app addon_physics)
addon_library(addon_content content addon_app)
target_link_libraries(addon-catalog PRIVATE addon_content)
"""
TESTS_CMAKE = """
target_link_libraries(addon_test_support PUBLIC addon_engine GTest::gtest)
addon_tests(engine addon_engine addon_physics)
addon_tests(app addon_app ON_PAGES PageTest.cpp)
"""


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            tree = {"CMakeLists.txt": CMAKE, "tests/CMakeLists.txt": TESTS_CMAKE,
                    "src/engine/Object.h": "", "src/engine/physics/Body.h": '#include "engine/Object.h"\n',
                    "src/app/Page.h": '#include "engine/physics/Body.h"\n', "src/content/Pages.h": "",
                    "tests/support/Harness.h": '#include "engine/Object.h"\n'}
            tree.update(files)
            for path, text in tree.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.write(text)
            done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
            return done.returncode, done.stdout

    def test_includes_along_the_links_pass(self):
        code, out = self.run_on({
            "src/main.cpp": '#include "content/Pages.h"\n#include "engine/Object.h"\n',
            "src/app/Page.cpp": '#include "app/Page.h"\n#include <vector>\n#include "Generated.h"\n',
            "tests/app/PageTest.cpp": '#include "content/Pages.h"\n#include "support/Harness.h"\n',
            "tests/app/Fixture.h": '#include "app/Page.h"\n',
            "tests/app/NavigatorTest.cpp": '#include "Fixture.h"\n',
        })
        self.assertEqual((code, out), (0, ""))

    def test_each_wrong_direction_is_named_with_its_line(self):
        cases = {
            "a lower layer including a higher one": (
                {"src/engine/Loop.cpp": '\n#include "app/Page.h"\n'},
                'src/engine/Loop.cpp:2: addon_engine includes "app/Page.h" of addon_app'),
            "a nested library including its parent's user": (
                {"src/engine/physics/World.cpp": '#include "app/Page.h"\n'},
                'src/engine/physics/World.cpp:1: addon_physics includes "app/Page.h" of addon_app'),
            "a layer's test reaching the composition": (
                {"tests/app/NavigatorTest.cpp": '#include "content/Pages.h"\n'},
                'tests/app/NavigatorTest.cpp:1: app_tests includes "content/Pages.h" of addon_content'),
            "a test's fixture reaching the composition": (
                {"tests/app/Fixture.h": '#include "content/Pages.h"\n',
                 "tests/app/NavigatorTest.cpp": '#include "Fixture.h"\n'},
                'tests/app/Fixture.h:1: app_tests includes "content/Pages.h" of addon_content'),
            "a shared fixture outside tests/support": (
                {"tests/engine/Fixture.h": "", "tests/app/NavigatorTest.cpp": '#include "engine/Fixture.h"\n'},
                'tests/app/NavigatorTest.cpp:1: app_tests includes "engine/Fixture.h" of the engine tests'),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(name):
                code, out = self.run_on(files)
                self.assertEqual(code, 1)
                self.assertIn(expected, out)

    def test_links_in_a_circle_are_refused(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "CMakeLists.txt"), "w") as out:
                out.write("addon_library(addon_a a addon_b)\naddon_library(addon_b b addon_a)\n")
            done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("circle", done.stdout)


if __name__ == "__main__":
    unittest.main()
