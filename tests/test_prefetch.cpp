// Images a scene names decode on worker threads before its load asks for them: the load gets
// the pixels and the errors it would have got decoding them itself.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/DataError.h"
#include "platform/Prefetch.h"
#include "platform/Render.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// Checks that reading images and sounds ahead gives a load the same results as doing the work
// itself. Folder creates a temporary directory, writes the pictures, tones and text files a test
// needs, and deletes them when it goes out of scope. The tests write a scene that names some of
// these files, pass it to Prefetch::Scene, and then compare what Texture::Load and AudioClip::Load
// return or throw. Prefetch::Take shows whether a result is waiting and uses it up, so the order
// of the checks matters.
struct Folder {
    fs::path dir;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "nibbet-prefetch-XXXXXX").string();
        // mkdtemp overwrites the X's in the buffer it is given, so the pattern must be a writable
        // string. On failure it returns null and dir stays empty.
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~Folder() { fs::remove_all(dir); }
    std::string At(const std::string& name) const { return (dir / name).string(); }
    // A picture with a gradient and a clear corner, so that order and alpha both show.
    std::string Picture(const std::string& name, int w, int h) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows lie pitch bytes apart, which may be more than w * 4, so the row offset uses
                // the pitch.
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                // The cast keeps the low eight bits, so the gradient wraps: x = 40 gives 280,
                // stored as 24.
                p[0] = static_cast<Uint8>(x * 7);
                p[1] = static_cast<Uint8>(y * 5);
                p[2] = static_cast<Uint8>(x + y);
                p[3] = x < 3 && y < 3 ? 0 : 255;
            }
        EXPECT_EQ(IMG_SavePNG(s, At(name).c_str()), 0);
        SDL_FreeSurface(s);
        return At(name);
    }
    // Writes a mono 16-bit WAV at 8000 frames a second, so the length in seconds is frames / 8000.
    std::string Tone(const std::string& name, int frames) const {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(At(name).c_str(), SFM_WRITE, &info);
        std::vector<short> samples(frames, 1000);
        sf_writef_short(f, samples.data(), frames);
        sf_close(f);
        return At(name);
    }
    std::string Text(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(At(name)) << text;
        return At(name);
    }
};

// Compares size and format first, then w * 4 bytes of each row. The padding a pitch may leave
// after a row is not picture data and could differ between equal images. The row length assumes
// four bytes to a pixel.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4u) != 0)
            return false;
    return true;
}

TEST(Prefetch, LoadsGetTheSamePixelsAndErrorsAsDecodingThemselves) {
    Folder f;
    const std::string ahead = f.Picture("ahead.png", 300, 200);
    const std::string plain = f.Picture("plain.png", 300, 200);
    const std::string cell = f.Picture("cell.png", 40, 20);
    const std::string broken = f.Text("broken.png", "not a picture");
    // Named by the scene, through a prefab, and by a sprite's cell; the copy is not named.
    f.Text("prefab.json", R"({"components": [{"type": "X", "image": ")" + broken + R"("}]})");
    const std::string scene = f.Text(
        "scene.json", R"({"objects": [{"prefab": ")" + f.At("prefab.json") +
                          R"("}, {"sprite": ")" + ahead + R"("}, {"frames": [[")" + cell +
                          R"(#3", 0.1]]}]})");
    std::filesystem::copy_file(ahead, f.At("copy.png"));

    Prefetch::Scene(scene);
    Texture* fromAhead = Texture::Load(ahead);
    Texture* decodedHere = Texture::Load(f.At("copy.png"));
    EXPECT_TRUE(SamePixels(fromAhead->pixels, decodedHere->pixels));
    EXPECT_EQ(fromAhead->binaryAlpha, decodedHere->binaryAlpha);
    EXPECT_EQ(fromAhead->width, 300);
    EXPECT_NE(Prefetch::Take(cell), nullptr) << "a sprite's cell names its image";
    // Take has just used up the result for this image, so the load has to manage without it.
    EXPECT_EQ(Texture::Load(cell)->height, 20);
    EXPECT_EQ(Prefetch::Take(ahead), nullptr) << "a result is handed out once";
    EXPECT_EQ(Prefetch::Take(plain), nullptr) << "not named by the scene";

    // Both start empty and would be equal if neither load threw; the search in fromWorker below
    // rules that out.
    std::string fromWorker, fromLoad;
    try {
        Texture::Load(broken);
    } catch (const DataError& e) {
        fromWorker = e.what();
    }
    try {
        Texture::Load(broken);  // nothing ahead now: the load decodes it
    } catch (const DataError& e) {
        fromLoad = e.what();
    }
    EXPECT_NE(fromWorker.find(broken + ": cannot read the image"), std::string::npos)
        << fromWorker;
    EXPECT_EQ(fromWorker, fromLoad);

    // A file loaded already is not decoded again.
    Prefetch::Scene(scene);
    // The image was loaded above, so naming it a second time leaves no result to take.
    EXPECT_EQ(Prefetch::Take(ahead), nullptr);
    Prefetch::Drain();
}

// Sounds too: a short one decoded at load, a long one streamed, a broken one named.
TEST(Prefetch, SoundsReadAheadLoadAsTheyWould) {
    Folder f;
    const std::string shortTone = f.Tone("short.wav", 4000);
    const std::string longTone = f.Tone("long.wav", 8000 * 12);
    const std::string broken = f.Text("broken.wav", "RIFF and nothing else");
    const std::string scene = f.Text("scene.json", R"({"clips": [")" + shortTone + R"(", ")" +
                                                       longTone + R"(", ")" + broken + R"("]})");
    Prefetch::Scene(scene);
    AudioClip* s = AudioClip::Load(shortTone);
    // 4000 frames at 8000 a second are 0.5 seconds; the long tone's 96000 frames are 12.
    EXPECT_FLOAT_EQ(s->length, 0.5f);
    EXPECT_FALSE(s->streamed);
    AudioClip* l = AudioClip::Load(longTone);
    EXPECT_FLOAT_EQ(l->length, 12.0f);
    EXPECT_TRUE(l->streamed);
    try {
        AudioClip::Load(broken);
        ADD_FAILURE() << "loaded " << broken;
    } catch (const DataError& e) {
        // Position 0 means the message has to begin with the path, not merely contain it.
        EXPECT_EQ(std::string(e.what()).find(broken + ": "), 0u) << e.what();
    }
}

}  // namespace
}  // namespace nb
