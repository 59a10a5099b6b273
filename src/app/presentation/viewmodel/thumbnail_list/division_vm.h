#pragma once

#include <QString>

namespace vantor {

// One mark of the timeline's ruler.
struct DivisionVm {
    double x = 0;
    QString label;  // "HH:mm"

    friend bool operator==(const DivisionVm&, const DivisionVm&) = default;
};

}  // namespace vantor
