#include "base/print_format.h"

#include <cmath>
#include <cstdio>

namespace voltrix {

std::string PrintNumber(double value) {
    char digits[64];
    const double magnitude = std::fabs(value);
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        std::snprintf(digits, sizeof digits, "%.0f", magnitude);
    } else {
        // Fifteen significant digits, the precision a double prints with.
        std::snprintf(digits, sizeof digits, "%.15g", magnitude);
    }
    return std::string(value < 0 ? "-" : " ") + digits + " ";
}

double StatCode(const std::string& text) {
    double sum = 0;
    for (const char c : text)
        sum += static_cast<unsigned char>(c);
    return sum;
}

}  // namespace voltrix
