#pragma once
// The resource picker and the message picker as the editors see them: they ask for a name, the
// resources window answers. Until a picker is given, nothing is offered and the value stays.
#include <string>
#include <vector>

namespace dw {

// The pick operations, one per kind of name.
enum class TPickKind {
    Texture,
    Palette,
    Object,
    UseId,
    Sound,
    Taunts,
    Sprite,
    SpriteItemSound,
    SpriteItem,
    Model3DO,
    SoundName,
    Music,
    Level,
    Movie,
    Text,
    Check,
    ItemPhysics,
    SectorName,
};

struct TPickRequest {
    TPickKind Kind = TPickKind::Texture;
    std::string Value; // the current value; answered unchanged on cancel
    // The open level's named sectors in sector order (SectorName only).
    std::vector<std::string> SectorNames;
};

class TPickPort {
public:
    virtual ~TPickPort() = default;
    // The chosen value, or the request's value when the user cancels.
    virtual std::string Pick(const TPickRequest& request) = 0;
    // The chosen message number, or `id` when the user cancels.
    virtual int PickMessage(int id) = 0;
    // False when no picker can be shown (the caller says so instead of doing nothing).
    virtual bool Available() const { return true; }
};

// No picker (batch runs, tests): every value stays.
class TNoPicker : public TPickPort {
public:
    std::string Pick(const TPickRequest& request) override { return request.Value; }
    int PickMessage(int id) override { return id; }
    bool Available() const override { return false; }
};

} // namespace dw
