// The script functions bound to one named game event, by their full names, in binding order.
#pragma once

#include <string>
#include <vector>

namespace SVM {

struct SVMCallbackList {
    std::vector<std::string> functions;
};

} // namespace SVM
