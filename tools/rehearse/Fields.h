#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace timberkin {

using Field = std::variant<int*, bool*, std::string*>;

// Every field of the GameManager, by name.
std::vector<std::pair<std::string, Field>> gameFields();

}  // namespace timberkin
