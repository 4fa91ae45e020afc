/*
 * Hands each image to a queue as a job that runs the optional preparation and then the writer
 * function. A failed job leaves its message and a raised count under the mutex, and Poll() later
 * takes the messages out to log them.
 */
#include "engine/render/png_file_writer.h"

#include <utility>

#include "engine/core/log.h"

namespace facet::engine {

PngFileWriter& PngFileWriter::Instance() {
    static PngFileWriter writer;
    return writer;
}

PngFileWriter::PngFileWriter(Writer writer, bool threaded)
    : writer_(writer ? std::move(writer) : Writer(WritePngFileAtomically)),
      queue_(threaded, FileWriteQueue::Replace::AnyOfSameFile) {}

// The queue, the last member, finishes its writes before the writer and the reports go.
PngFileWriter::~PngFileWriter() = default;

void PngFileWriter::Submit(std::filesystem::path path, Texture image, Prepare prepare) {
    // The queue is given the path itself, so the job needs its own copy.
    std::filesystem::path file = path;
    queue_.Submit(std::move(path),
                  [this, file = std::move(file), image = std::move(image),
                   prepare = std::move(prepare)]() mutable { Write(file, image, prepare); });
    // Without a thread the write has already run, so its error can be logged now.
    if (!queue_.threaded())
        Poll();
}

void PngFileWriter::WaitFor(const std::filesystem::path& path) {
    queue_.WaitFor(path);
}

void PngFileWriter::Wait() {
    queue_.Wait();
    Poll();
}

int PngFileWriter::Poll() {
    std::vector<std::string> errors;
    int failures = 0;
    {
        // Swapping empties the shared list, so an error is logged once and outside the lock; the
        // failure count is not reset.
        std::lock_guard lock(mutex_);
        errors.swap(errors_);
        failures = failures_;
    }
    for (const std::string& error : errors)
        Log::Error("{}", error);
    return failures;
}

void PngFileWriter::Write(const std::filesystem::path& path, Texture& image,
                          const Prepare& prepare) {
    if (prepare)
        image = prepare(std::move(image));
    const PngResult result = writer_(path, image);
    if (result)
        return;
    std::lock_guard lock(mutex_);
    ++failures_;
    errors_.push_back(result.error);
}

}  // namespace facet::engine
