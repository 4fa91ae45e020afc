#pragma once
// The data folder of the browser build lives in IndexedDB: the page mounts it (IDBFS) and reads
// it back before the game starts (web/pre.js), and this writes it out again whenever a file in
// it changed. Saves go through the same temporary-file, backup and rename steps as on the
// desktop; once the files stand, their names, sizes and times differ from the last flush, and
// the whole folder is flushed (one flush at a time; a change meanwhile flushes again after).

#include <filesystem>
#include <string>

namespace facet::app {

class WebStorage {
  public:
    explicit WebStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Flushes when something changed since the last flush (called once a frame: a handful of
    // files' sizes and times in memory).
    void FlushIfChanged();
    // Flushes now (going away: the page may not get another chance).
    void Flush();

  private:
    std::string Signature() const;

    std::filesystem::path folder_;
    std::string flushed_;
};

}  // namespace facet::app
