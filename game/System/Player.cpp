#include "System/Player.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Player, ENGINE_NO_PROPERTIES);

void Player::Awake()
{
    SystemInit(this, "player");
}
