#include "graphics/kitty_image.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

namespace kavren {

namespace {

// Mostly background, the pixels compress well with runs alone (zlib's RLE strategy): as
// small as the usual search at its best speed and several times faster.
constexpr int CompressionLevel = 1;
constexpr int WindowBits = 15;  // a zlib stream, as o=z asks
constexpr int MemoryLevel = 9;

constexpr std::string_view Base64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<unsigned char>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out.push_back(Base64Alphabet[group >> 18]);
        out.push_back(Base64Alphabet[group >> 12 & 63]);
        out.push_back(Base64Alphabet[group >> 6 & 63]);
        out.push_back(Base64Alphabet[group & 63]);
    }
    if (const std::size_t left = bytes.size() - i; left > 0) {
        const std::uint32_t group = bytes[i] << 16 | (left == 2 ? bytes[i + 1] << 8 : 0);
        out.push_back(Base64Alphabet[group >> 18]);
        out.push_back(Base64Alphabet[group >> 12 & 63]);
        out.push_back(left == 2 ? Base64Alphabet[group >> 6 & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// The zlib stream (RFC 1950) of `bytes`; throws std::bad_alloc when zlib has no memory.
std::vector<unsigned char> compressed(const std::vector<unsigned char>& bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, WindowBits, MemoryLevel, Z_RLE) !=
        Z_OK) {
        throw std::bad_alloc();  // the arguments are valid: only memory can be short
    }
    std::vector<unsigned char> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);  // the bound holds all of it in one call
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        throw std::bad_alloc();
    }
    return out;
}

}  // namespace

std::string kittyImage(const IndexedImage& image, const std::array<RgbColour, 4>& palette,
                       const KittyPlacement& placement) {
    std::vector<unsigned char> rgb(image.pixels.size() * 3);
    unsigned char* next = rgb.data();
    for (const PixelColour colour : image.pixels) {
        const RgbColour& c = palette[colour & 3];
        *next++ = c.red;
        *next++ = c.green;
        *next++ = c.blue;
    }
    const std::string payload = base64(compressed(rgb));

    std::string out;
    out.reserve(payload.size() + payload.size() / KittyChunkLength * 16 + 128);
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(KittyChunkLength, payload.size() - at);
        const bool more = at + length < payload.size();
        out += "\x1b_G";
        if (at == 0) {
            // Transmit and show, RGB, zlib, the size; the image's id; stretched over the
            // cells; no answer; the cursor stays.
            out += "a=T,f=24,o=z,s=" + std::to_string(image.width) +
                   ",v=" + std::to_string(image.height) +
                   ",i=" + std::to_string(placement.imageId) +
                   ",c=" + std::to_string(placement.columns) +
                   ",r=" + std::to_string(placement.rows) + ",q=2,C=1,";
        }
        out += more ? "m=1;" : "m=0;";
        out.append(payload, at, length);
        out += "\x1b\\";
        at += length;
    } while (at < payload.size());
    return out;
}

std::string kittyPicture(const Framebuffer& framebuffer, const KittyPlacement& placement) {
    IndexedImage image{Framebuffer::Width, Framebuffer::Height, {}};
    image.pixels.reserve(static_cast<std::size_t>(Framebuffer::Width) * Framebuffer::Height);
    for (int y = 0; y < Framebuffer::Height; ++y) {
        image.pixels.insert(image.pixels.end(), framebuffer.row(y),
                            framebuffer.row(y) + Framebuffer::Width);
    }
    return kittyImage(image, CgaMode2Palette, placement);
}

std::string kittyImageDeletion(std::uint32_t imageId) {
    // d=I: the placements of that id and the image's pixels too.
    return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\";
}

}  // namespace kavren
