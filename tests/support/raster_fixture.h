// A test fixture that leaves the library-wide raster state as it found it.
#ifndef PDF417_TESTS_RASTER_FIXTURE_H
#define PDF417_TESTS_RASTER_FIXTURE_H

#include <pdf417/pdf417.h>
#include <pdf417/raster.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace pdf417::test {

class RasterTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetDisplayBitsPerPixel(32);
        FreeWorkSpace();
    }
    // A path for a file of this test process.
    static std::string TempPath(const std::string& name) {
        return ::testing::TempDir() + "pdf417_" + std::to_string(getpid()) + "_" + name;
    }
};

}  // namespace pdf417::test

#endif
