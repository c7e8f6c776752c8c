#pragma once
// Blend factors, with the values of the GL enums so that a renderer can pass
// them straight through; no GL header is needed here.
#include <cstdint>

namespace eng {

namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // For textures with premultiplied colours.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // For straight (not premultiplied) colours.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Additive: glows and flashes.
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
inline const BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

}  // namespace eng
