/*
 * Converts a picture's text description into the binary form and reads that form back, leaving
 * parsing and writing to PictureFile.
 */
#include "art/binary_step.h"

namespace facet::art {

void TextToBinaryPicture(const std::filesystem::path& textFile, bool enableXYOffsets,
                         const std::filesystem::path& binaryFile) {
    PictureFile::ParsePictureFile(textFile, enableXYOffsets).WriteToBinary(binaryFile);
}

PictureFile ReadBinaryPicture(const std::filesystem::path& binaryFile) {
    return PictureFile::ParseBinaryFile(binaryFile);
}

}  // namespace facet::art
