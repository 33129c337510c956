/*
 * Builds the smoke particle template that rocket trails emit, once per name, from a SmokeLook and
 * the steps common to all looks.
 */
#include "buildings/defense/rocket_salvo.h"

#include "core/util.h"
#include "host/Materials.h"

namespace starbase {

namespace rocket_salvo {

namespace {
constexpr int kSmokePictures = 9;
}

host::GameSpriteTemplatePtr smokeTemplate(const SmokeLook& look, int layer) {
    auto& h = game().host;
    if (auto existing = h.effects->GameSpriteTemplate_get(look.name)) return existing;
    host::GameSpriteTemplatePtr made = h.effects->createGameSpriteTemplate(look.name, layer);
    if (!made) return nullptr;
    // A picture without a material is skipped, so the template may hold fewer than nine.
    for (int i = 0; i < kSmokePictures; ++i)
        if (auto material = h.material->get(util::format("white_smoke_%02d.png", {look.firstPicture + i})))
            made->addMaterial(material);
    host::Effects& fx = *h.effects;
    made->addAffectorFromWrapper(fx.createRandomPositionOffsetAffector(0, Vec2(0, 0), Vec2(10, 10)));
    // Keeps a new particle invisible until the fade-in starts; with kSmoke it then rises from 0.1
    // to 0.2, stays full until 0.4 and is gone at 0.6.
    made->addAffectorFromWrapper(fx.createAlphaAffector(0, 0, 0, 0));
    made->addAffectorFromWrapper(fx.createAlphaAffector(look.fadeInStart, look.fadeInEnd, 0, 1));
    made->addAffectorFromWrapper(fx.createAlphaAffector(0.4, 0.6, 1, 0));
    made->addAffectorFromWrapper(fx.createRandomScaleAffector(0.2, 0.6, look.scales[0], look.scales[1], look.scales[2]));
    return made;
}

} // namespace rocket_salvo

} // namespace starbase
