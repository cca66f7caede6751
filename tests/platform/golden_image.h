// Rendered-image checks: a drawing compared pixel by pixel with its golden image under
// tests/data/drawing/. With VELMAR_WRITE_DRAWING_GOLDENS set to a folder, the drawing is also
// written there as the named PNG, to be looked at and copied in when a drawing changes on purpose.
#pragma once

#include "platform/dc.h"
#include "test_paths.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velmar_test {

// How many pixels of the drawing differ from its golden image, the first reportFirst of them added
// as failures; -1 when the golden image is missing or of another size (a failure is added then).
inline int PixelsDifferingFromGolden(const CImageDC& drawn, const char* name, int reportFirst = 0)
{
    const std::filesystem::path goldenPath = std::filesystem::path(VELMAR_TEST_DATA_DIR) / "drawing" / name;
    const QImage golden(QString::fromStdString(goldenPath.string()));
    if (golden.isNull() || golden.size() != QSize(drawn.GetWidth(), drawn.GetHeight())) {
        ADD_FAILURE() << "no golden image " << goldenPath << " of " << drawn.GetWidth() << "x" << drawn.GetHeight();
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) {
            const QRgb want = golden.pixel(x, y);
            if (RGB(qRed(want), qGreen(want), qBlue(want)) != drawn.GetDevicePixel(x, y) && ++differing <= reportFirst)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs from the golden image " << name;
        }
    return differing;
}

inline void ExpectLooksAsGolden(const CImageDC& drawn, const char* name)
{
    if (const char* folder = std::getenv("VELMAR_WRITE_DRAWING_GOLDENS")) {
        ASSERT_TRUE(drawn.SaveAsPng((std::filesystem::path(folder) / name).c_str()));
    }
    EXPECT_EQ(PixelsDifferingFromGolden(drawn, name, 5), 0) << name;
}

} // namespace velmar_test
