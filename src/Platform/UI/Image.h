#pragma once
// Image: a sprite (or a plain rectangle without one) stretched over its rect, tinted by the
// graphic's colour. Sliced images keep the sprite's borders at their texel size (times
// pixelsPerUnitMultiplier) and stretch the middle, for panels and bars; a rect smaller than its
// borders shrinks the borders proportionally. Filled images show the part given by fillAmount,
// from the left (horizontal) or the bottom (vertical).
#include "Platform/Core/Ref.h"
#include "Platform/Serialization/EnumNames.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Sprite.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace Platform::UI {
enum class ImageType : std::uint8_t { Simple, Sliced, FilledHorizontal, FilledVertical };
}

namespace Platform {
template <>
struct EnumNames<UI::ImageType> {
    static constexpr std::array<std::pair<UI::ImageType, std::string_view>, 4> values{
        {{UI::ImageType::Simple, "Simple"},
         {UI::ImageType::Sliced, "Sliced"},
         {UI::ImageType::FilledHorizontal, "FilledHorizontal"},
         {UI::ImageType::FilledVertical, "FilledVertical"}}};
};
} // namespace Platform

namespace Platform::UI {

class Image : public Graphic {
public:
    const Ref<Sprite>& sprite() const { return _sprite; }
    // Swaps the sprite at run time (pressed / normal looks, the boss portrait).
    void setSprite(Ref<Sprite> aSprite) { _sprite = std::move(aSprite); }
    ImageType type() const { return _type; }
    void setType(ImageType aType) { _type = aType; }
    float fillAmount() const { return _fillAmount; }
    void setFillAmount(float aAmount);
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }

    void Populate(UiMeshBuilder& aBuilder, const Color& aColor) const override;


private:
    Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    float _fillAmount = 1.0f;
    float _pixelsPerUnitMultiplier = 1.0f;

public:
    static constexpr auto kFields = std::tuple_cat(
        Graphic::kFields, std::tuple{
                              Field{"sprite", &Image::_sprite},
                              Field{"type", &Image::_type},
                              Field{"fillAmount", &Image::_fillAmount},
                              Field{"pixelsPerUnitMultiplier", &Image::_pixelsPerUnitMultiplier},
                          });
};

} // namespace Platform::UI
