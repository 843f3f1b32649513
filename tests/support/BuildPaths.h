// Paths of the build that a test program reads at run time.
#pragma once

namespace testsupport {

// The path recorded for this program under the name (nivex_test_paths in
// cmake/TestPaths.cmake makes each name a macro that calls this); empty for
// a name not recorded.
const char* BuildPath(const char* name);

}  // namespace testsupport
