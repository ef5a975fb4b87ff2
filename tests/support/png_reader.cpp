#include "support/png_reader.h"

#include "support/zxing_decode.h"

#include <png.h>

#include <cstring>

namespace pdf417::test {

std::optional<GreyPicture> ReadPngAsGrey(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_GRAY;
    GreyPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    // Composite any transparency onto white.
    png_color background = {255, 255, 255};
    if (!png_image_finish_read(&image, &background, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

std::optional<std::string> DecodePictureWithZxing(const GreyPicture& picture) {
    return DecodeGreyWithZxing(picture.pixels.data(), picture.width, picture.height);
}

}  // namespace pdf417::test
