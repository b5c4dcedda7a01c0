/*
 * Draws a rectangle or a picture in its own colour, multiplied by the tint of a selectable on the
 * same object and then faded by the drawing context.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Selectable.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image, [](auto& t) {
    t.Field("color", &Image::color)
        .Field("radius", &Image::radius)
        .Field("picture", &Image::picture)
        .Field("raycastTarget", &Image::raycastTarget);
});

namespace {

Color Multiply(Color a, Color b)
{
    // Adding 127 rounds to the nearest value instead of down: 100 * 50 gives 5127 / 255 = 20,
    // where plain division gives 19. 255 leaves the other factor unchanged.
    auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

} // namespace

void Image::Draw(UIDrawContext& context) const
{
    Color c = color;
    if (const auto* selectable = Object().GetComponent<Selectable>())
        c = Multiply(c, selectable->Tint());
    if (picture.empty())
        context.list.Add(FillRectCommand{context.rect, context.Fade(c), radius});
    else
        context.list.Add(
            ImageCommand{context.rect, picture, context.Fade(c), radius});
}

} // namespace engine
