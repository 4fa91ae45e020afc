#pragma once
// Encodes and writes PNG files on a thread of its own, so that a sold picture's icon never holds
// up the frame of the sale: on two slow cores shrinking, encoding and writing it took 2 to 3 ms
// of a 16 ms frame. Each file is written to a temporary file beside it and moved into place
// (WritePngFileAtomically), so a reader, or a game quit in the middle of a write, never finds
// half an image.
//
// Only the game's thread asks for writes. A reader of a file still waiting to be written waits
// for it (ReadPngFile does), the game waits for every write before it goes, and what the writes
// would log is logged on the game's thread, by Poll() or Wait(). Where no thread can be started
// (a browser build without threads) every file is written at once, as before.

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/file_write_queue.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"

namespace facet::engine {

class PngFileWriter {
  public:
    // Writes one file: WritePngFileAtomically unless a test puts another in.
    using Writer = std::function<PngResult(const std::filesystem::path&, const Texture&)>;
    // Turns the image handed over into the one written (say, shrinks it), on the writer's
    // thread: it must touch nothing but its argument.
    using Prepare = std::function<Texture(Texture)>;

    static PngFileWriter& Instance();

    explicit PngFileWriter(Writer writer = {}, bool threaded = true);
    // Writes whatever is still waiting before it goes.
    ~PngFileWriter();
    PngFileWriter(const PngFileWriter&) = delete;
    PngFileWriter& operator=(const PngFileWriter&) = delete;

    // Asks for `image` (after `prepare`, when given) to become the PNG file at `path`; returns
    // at once. A write of the same file still waiting is replaced: the newer image wins.
    void Submit(std::filesystem::path path, Texture image, Prepare prepare = {});
    // Returns once no write of `path` is waiting or under way; at once when none was asked for.
    // Safe on any thread but the writer's.
    void WaitFor(const std::filesystem::path& path);
    // Returns once every write asked for so far is done or has failed; logs their errors.
    void Wait();
    // Logs what the writes reported since the last call; the number of failed writes so far.
    int Poll();

    // Whether writes go to a thread of their own (false: each is written inside Submit).
    bool threaded() const { return queue_.threaded(); }

  private:
    void Write(const std::filesystem::path& path, Texture& image, const Prepare& prepare);

    Writer writer_;
    std::mutex mutex_;  // for what the writes report
    int failures_ = 0;
    std::vector<std::string> errors_;  // to log on the game's thread
    FileWriteQueue queue_;             // last: it finishes its writes before the rest goes
};

}  // namespace facet::engine
