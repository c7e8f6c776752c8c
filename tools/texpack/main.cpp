// texpack: writes a two-image texture container.
//   texpack OUT --rgba IN.png [--jpeg QUALITY]
//       splits an RGBA picture into a premultiplied colour image (PNG, or
//       JPEG with --jpeg) and a grey alpha PNG
//   texpack OUT --colour COLOUR.(png|jpg) --alpha ALPHA.png
//       packs two ready images as they are
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "ToolCli.h"
#include "tools/texpack/TexPack.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// An empty file counts as read and gives no bytes; for either image it is buildContainer that then
// turns it down.
bool readFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The bytes go to a neighbour of the target first and take its name only when complete, so a write
// that fails half-way leaves an older container as it was.
bool writeFile(const std::string& path, const std::vector<uint8_t>& data) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        // Flushing here lets the check below see a full disk; left to the destructor, the error
        // would go unseen and the rename would put a short file in place. The scope closes the
        // stream before the rename.
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// The output callback of the encoders: `context` is the vector passed beside it. An encoder may
// hand its result over in several pieces, so each is added at the end.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

const char* const USAGE =
    "usage: texpack OUT --rgba IN.png [--jpeg QUALITY]\n"
    "       texpack OUT --colour COLOUR --alpha ALPHA.png\n"
    "  OUT               the two-image container to write\n"
    "  --rgba IN.png     split a picture with alpha into its colour and alpha images\n"
    "  --jpeg QUALITY    with --rgba: store the colour image as JPEG (1..100) instead of PNG\n"
    "  --colour COLOUR   an existing colour image (PNG or JPEG)\n"
    "  --alpha ALPHA.png with --colour: the alpha image\n"
    "  --help            this text\n";

const char* const TOOL = "texpack";

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::wantsHelp(argc, argv)) return toolcli::help(USAGE);
    std::string out, rgbaPath, colourPath, alphaPath;
    // Zero selects PNG; it is free to mean that because --jpeg accepts 1 to 100.
    int jpegQuality = 0;
    toolcli::Args args(TOOL, argc, argv);
    while (args.next()) {
        if (args.is("--rgba")) {
            rgbaPath = args.value();
        } else if (args.is("--colour")) {
            colourPath = args.value();
        } else if (args.is("--alpha")) {
            alphaPath = args.value();
        } else if (args.is("--jpeg")) {
            jpegQuality = int(args.integer(1, 100));
        } else if (args.current().empty() || args.current()[0] == '-' || !out.empty()) {
            args.unknown();
        } else {
            out = args.current();
        }
    }
    if (!args.failed() && out.empty()) args.fail("the container to write, OUT, is required");
    // Exactly one of the two modes must be chosen. With no input option both sides are true, and
    // with --rgba beside --alpha both are false, so either way the call is refused. --alpha alone
    // passes here and is caught by the next check.
    if (!args.failed() && rgbaPath.empty() == (colourPath.empty() && alphaPath.empty()))
        args.fail("either --rgba IN.png or --colour COLOUR --alpha ALPHA.png");
    if (!args.failed() && rgbaPath.empty() && (colourPath.empty() || alphaPath.empty()))
        args.fail(colourPath.empty() ? "--alpha needs --colour COLOUR" : "--colour needs --alpha ALPHA.png");
    if (!args.failed() && jpegQuality > 0 && rgbaPath.empty()) args.fail("--jpeg goes with --rgba only");
    if (args.failed()) return args.usageError();

    std::vector<uint8_t> alphaFile, colourFile;
    if (!rgbaPath.empty()) {
        eng::Image image;
        // splitRgba steps four bytes per pixel, so a picture with three channels would be read
        // past its end.
        if (!image.initWithImageFile(rgbaPath) || image.getChannels() != 4) {
            std::fprintf(stderr, "texpack: %s is not an RGBA picture\n", rgbaPath.c_str());
            return 1;
        }
        std::vector<uint8_t> rgb, alpha;
        const size_t n = size_t(image.getWidth()) * size_t(image.getHeight());
        // A colour value of 200 under alpha 128 is stored as 100: 200 * 128 + 128 = 25728, adding
        // its high part 100 gives 25828, and 25828 >> 8 is 100.
        texpack::splitRgba(image.getData(), n, rgb, alpha);
        const int w = image.getWidth(), h = image.getHeight();
        // Rows have no padding, so the stride is w bytes for the grey image and w * 3 for the
        // colour one; the JPEG call takes the quality in that place.
        const bool ok =
            stbi_write_png_to_func(appendBytes, &alphaFile, w, h, 1, alpha.data(), w) &&
            (jpegQuality > 0 ? stbi_write_jpg_to_func(appendBytes, &colourFile, w, h, 3, rgb.data(), jpegQuality)
                             : stbi_write_png_to_func(appendBytes, &colourFile, w, h, 3, rgb.data(), w * 3));
        if (!ok) return toolcli::failed(TOOL, "the images of " + rgbaPath + " could not be encoded");
    } else if (!readFile(colourPath, colourFile) || !readFile(alphaPath, alphaFile)) {
        std::fprintf(stderr, "texpack: cannot read the input images\n");
        return 1;
    }

    std::vector<uint8_t> container;
    std::string error;
    if (!texpack::buildContainer(alphaFile, colourFile, container, error)) {
        std::fprintf(stderr, "texpack: %s\n", error.c_str());
        return 1;
    }
    if (!writeFile(out, container)) {
        std::fprintf(stderr, "texpack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
