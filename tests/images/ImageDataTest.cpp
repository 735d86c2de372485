/*
 * Tests ImageData2D, the CPU-side pixel buffer, through its public fields and calls. They cover an
 * empty image, borrowed and owned buffers, the format table that sets component size, count, type
 * and format, and the rule that a failed Allocate, CopyData or SetData leaves the image as it was.
 * They also cover Insert, which copies a smaller image of the same format into a larger one at an
 * x, y offset.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "images/Expect.h"
#include "renderer/resources/ImageData2D.h"

using renderer::ImageData2D;

TEST(ImageData2D, NewImageIsEmptyAndHasNothingToFree) {
    ImageData2D img;
    EXPECT_EQ(img._Width, 0);
    EXPECT_EQ(img._Height, 0);
    EXPECT_EQ(img._Data, nullptr);
    EXPECT_FALSE(img._OwnsData);
    // A default image owns nothing, so Free throws rather than doing nothing.
    NyException e = CatchNy([&] { img.Free(); });
    EXPECT_EQ(e._Message, "Nothing to free!");
    EXPECT_EQ(e._Where, "renderer::ImageData2D::Free");
}

TEST(ImageData2D, BorrowedBufferIsNeverReleased) {
    unsigned char pixels[4] = {1, 2, 3, 4};
    {
        ImageData2D img;
        // The last argument false makes the image borrow the stack array: _Data points at it and
        // ownership stays with the caller.
        img.SetData(pixels, 2, 2, GL_LUMINANCE, false);
        EXPECT_EQ(img._Data, pixels);
        // A borrowed buffer counts as nothing to free, as for an empty image.
        EXPECT_EQ(CatchNy([&] { img.Free(); })._Message, "Nothing to free!");
    }  // destroying must not release the stack buffer (ASan would report it)
    EXPECT_EQ(pixels[3], 4);
}

TEST(ImageData2D, FormatTableGivesLayoutAndZeroBuffer) {
    struct Row {
        GLenum internal;
        int size, components;
        GLenum type, format;
        bool depth;
    };
    // Each row lists internal format, bytes per component, components, GL type and GL format, and
    // whether it is a depth format. For example, GL_DEPTH24_STENCIL8_EXT packs into one 4-byte
    // component.
    const Row rows[] = {
        {GL_LUMINANCE, 1, 1, GL_UNSIGNED_BYTE, GL_LUMINANCE, false},
        {GL_LUMINANCE_ALPHA, 1, 2, GL_UNSIGNED_BYTE, GL_LUMINANCE_ALPHA, false},
        {GL_RGB8, 1, 3, GL_UNSIGNED_BYTE, GL_RGB, false},
        {GL_RGB16, 2, 3, GL_UNSIGNED_SHORT, GL_RGB, false},
        {GL_RGBA8, 1, 4, GL_UNSIGNED_BYTE, GL_RGBA, false},
        {GL_RGBA16, 2, 4, GL_UNSIGNED_SHORT, GL_RGBA, false},
        {GL_DEPTH_COMPONENT16, 2, 1, GL_UNSIGNED_SHORT, GL_DEPTH_COMPONENT, true},
        {GL_DEPTH_COMPONENT24, 4, 1, GL_UNSIGNED_INT, GL_DEPTH_COMPONENT, true},
        {GL_DEPTH_COMPONENT32, 4, 1, GL_UNSIGNED_INT, GL_DEPTH_COMPONENT, true},
        {GL_R16F, 4, 1, GL_FLOAT, GL_RED, false},
        {GL_R32F, 4, 1, GL_FLOAT, GL_RED, false},
        {GL_RGBA32F, 4, 4, GL_FLOAT, GL_RGBA, false},
        {GL_RGB32F, 4, 3, GL_FLOAT, GL_RGB, false},
        {GL_RGBA16F, 4, 4, GL_FLOAT, GL_RGBA, false},
        {GL_RGB16F, 4, 3, GL_FLOAT, GL_RGB, false},
        {GL_DEPTH24_STENCIL8_EXT, 4, 1, GL_UNSIGNED_INT_24_8_EXT, GL_DEPTH_STENCIL_EXT, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "format 0x" << std::hex << r.internal);
        ImageData2D img;
        img.Allocate(3, 2, r.internal);
        EXPECT_EQ(img._ComponentSize, r.size);
        EXPECT_EQ(img._Components, r.components);
        EXPECT_EQ(img._Type, r.type);
        EXPECT_EQ(img._Format, r.format);
        EXPECT_TRUE(img._OwnsData);
        // A 3 x 2 image has 6 pixels. For GL_RGBA16 that gives 6 * 2 * 4 = 48 bytes.
        ASSERT_EQ(img.ByteSize(), size_t(6 * r.size * r.components));
        std::vector<unsigned char> zeros(img.ByteSize(), 0);
        // Allocate must zero the buffer, not just reserve it.
        EXPECT_EQ(std::memcmp(img._Data, zeros.data(), zeros.size()), 0);
        EXPECT_EQ(renderer::IsDepthFormat(r.internal), r.depth);
    }
}

TEST(ImageData2D, UnknownFormatOrSizeLeavesImageUnchanged) {
    ImageData2D img;
    img.Allocate(2, 2, GL_RGB16F);
    // 2 x 2 pixels * 3 float components * 4 bytes = 48.
    EXPECT_EQ(img.ByteSize(), 48u);
    unsigned char* before = img._Data;
    // GL_RGB is a base format absent from the table, so the lookup in GetComponentSizes throws.
    NyException e = CatchNy([&] { img.Allocate(4, 4, GL_RGB); });
    EXPECT_EQ(e._Message, "Invalid Format for ImageData2D");
    EXPECT_EQ(e._Where, "renderer::ImageData2D::GetComponentSizes");
    CatchNy([&] { img.CopyData(nullptr, 1, 1, 0x1234); });
    CatchNy([&] { img.Allocate(-1, 4, GL_RGBA8); });
    CatchNy([&] { img.SetData(nullptr, 4, -4, GL_RGBA8, false); });
    // After four failed calls, the buffer pointer, format, size and ownership are all still those
    // of the first Allocate.
    EXPECT_EQ(img._Data, before);
    EXPECT_EQ(img._InternalFormat, GLenum(GL_RGB16F));
    EXPECT_EQ(img._Width, 2);
    EXPECT_TRUE(img._OwnsData);
}

TEST(ImageData2D, ReplacingAnOwnedBufferReleasesIt) {
    ImageData2D img;
    img.Allocate(8, 8, GL_RGBA8);
    unsigned char src[3] = {7, 8, 9};
    // This replaces the 8 * 8 * 4 = 256-byte owned buffer with a copy of a 1 x 1 RGB8 pixel, so
    // byte 2 is src[2].
    img.CopyData(src, 1, 1, GL_RGB8);  // the 256-byte buffer must not leak (LeakSanitizer)
    EXPECT_EQ(img._Data[2], 9);
    // true hands ownership of the new array to the image, so Free releases it.
    img.SetData(new unsigned char[4](), 2, 2, GL_LUMINANCE, true);
    img.Free();
    EXPECT_EQ(img._Data, nullptr);
    EXPECT_EQ(img._Width, 2);  // size and format stay after Free
    EXPECT_EQ(img._InternalFormat, GLenum(GL_LUMINANCE));
}

TEST(ImageData2D, InsertPlacesRowsAndChecksBounds) {
    ImageData2D atlas;
    atlas.Allocate(64, 64, GL_LUMINANCE_ALPHA);
    ImageData2D glyph;
    glyph.Allocate(8, 8, GL_LUMINANCE_ALPHA);
    for (int i = 0; i < 8 * 8 * 2; ++i)
        glyph._Data[i] = static_cast<unsigned char>(i + 1);

    // Two bytes per pixel. Glyph byte 0 (value 1) lands at row 3, column 56.
    atlas.Insert(glyph, 56, 3);  // reaches the right edge exactly
    EXPECT_EQ(atlas._Data[(3 * 64 + 56) * 2], 1);
    // Row 10, column 63 is glyph row 7, column 7, channel 1. That is glyph index (7 * 8 + 7) * 2 +
    // 1 = 127, which holds 128.
    EXPECT_EQ(atlas._Data[(10 * 64 + 63) * 2 + 1], 128);
    // The pixel just left of the glyph stays zero.
    EXPECT_EQ(atlas._Data[(3 * 64 + 55) * 2 + 1], 0);

    EXPECT_EQ(CatchNy([&] { atlas.Insert(glyph, 57, 0); })._Message, "Insert out of Bounds");
    EXPECT_EQ(CatchNy([&] { atlas.Insert(glyph, 0, 57); })._Message, "Insert out of Bounds");
    // The true sum 0xFFFFFFF8 + 8 is 2^32, which a 32-bit unsigned sum would wrap to 0. The offset
    // must still be refused.
    EXPECT_EQ(CatchNy([&] { atlas.Insert(glyph, 0xFFFFFFF8u, 0); })._Message, "Insert out of Bounds");
    ImageData2D empty;
    empty.Allocate(0, 8, GL_LUMINANCE_ALPHA);
    // A zero-width image at x = 64 is refused even though it would copy nothing.
    EXPECT_EQ(CatchNy([&] { atlas.Insert(empty, 64, 0); })._Message, "Insert out of Bounds");
    ImageData2D flat;
    flat.Allocate(8, 0, GL_LUMINANCE_ALPHA);
    // A zero-height image inside the bounds is accepted.
    atlas.Insert(flat, 5, 5);  // copies nothing

    ImageData2D grey;
    grey.Allocate(1, 1, GL_LUMINANCE);
    NyException e = CatchNy([&] { atlas.Insert(grey, 0, 0); });
    EXPECT_EQ(e._Message, "Can not insert a image of an different format");
    EXPECT_EQ(e._Where, "renderer::ImageData2D::Insert");

    ImageData2D noData;
    // This declares a 64 x 64 size with no buffer, so inserting into it is refused.
    noData.SetData(nullptr, 64, 64, GL_LUMINANCE_ALPHA, false);
    e = CatchNy([&] { noData.Insert(glyph, 0, 0); });
    EXPECT_EQ(e._Message, "No local image data reserved");
    EXPECT_EQ(e._Where, "renderer::ImageData2D::insert");
}
