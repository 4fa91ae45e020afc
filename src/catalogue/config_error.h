#pragma once
// A packaged configuration file that cannot be used. Thrown by the catalogue's readers, where the
// file enters the game; the message names the file, the line and the column at fault, e.g.
//   Configs/chapters.config, line 4, column "levels_count": "ten" is not a whole number
// Nothing inside the game catches it: a broken catalogue stops start-up (and the `facet
// catalogue` command) with that one line, instead of a game that misbehaves later.

#include <stdexcept>
#include <string>

namespace facet {

class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace facet
