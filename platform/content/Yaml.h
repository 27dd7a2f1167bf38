#pragma once

#include <string>

#include "platform/engine/Value.h"

namespace content {

// Parses YAML, resolving anchors and "<<" merges. `file` is the name that faults are reported under.
engine::Value parseYaml(const std::string& text, const std::string& file);

}  // namespace content
