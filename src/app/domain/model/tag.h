#pragma once

#include <QString>
#include <cstdint>

namespace vantor {

// A named colour that activities carry.
struct Tag {
    std::int64_t id = 0;
    std::uint32_t color = 0;  // ARGB
    QString title;

    friend bool operator==(const Tag&, const Tag&) = default;
};

}  // namespace vantor
