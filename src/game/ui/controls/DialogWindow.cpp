/*
 * Puts the icon and text in place before the window appears, and rebinds its action button;
 * widgets that are not wired are skipped.
 */
#include "game/ui/controls/DialogWindow.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/utils/Extension.h"
#include "game/utils/KUtils.h"

namespace game {

void DialogWindow::Show(engine::PicturePtr image, const std::string& text) {
    if (icon) KUtils::SetSprite(*icon, std::move(image));
    if (aboutLabel) aboutLabel->text = text;
    // The qualified call goes straight to the base, past any Show override in a derived class.
    UIObject::Show();
}

void DialogWindow::SetGet(std::function<void()> action) {
    if (getButton) Extension::UpdateListener(*getButton, std::move(action));
}

}  // namespace game
