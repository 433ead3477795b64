/*
 * Fills Transform on awake, since kFields does not list it.
 */
#include "Scripts/Components/Player/Player.h"

namespace Zumbrat {

void Player::Awake() { Transform = Platform::RefTo(transform()); }

} // namespace Zumbrat
