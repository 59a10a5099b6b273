#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

namespace vantor {

// One choice of the snap chooser.
struct SnapVm {
    QString label;
    std::int64_t seconds = 0;

    friend bool operator==(const SnapVm&, const SnapVm&) = default;
};

}  // namespace vantor

template <>
struct std::hash<vantor::SnapVm> {
    std::size_t operator()(const vantor::SnapVm& s) const noexcept {
        return qHash(s.label) ^ (std::hash<std::int64_t>{}(s.seconds) * 31u);
    }
};
