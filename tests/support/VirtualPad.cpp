/*
 * Feeds controller input to the engine through SDL's virtual joystick. The constructor attaches
 * and opens a device, Set and Hold change its state for the next PollEvents to deliver, and SDL
 * reports rumble back through a static callback. After Unplug, Set and Hold do nothing.
 */
#include "VirtualPad.h"

#include "engine/Engine.h"

#include <stdexcept>
#include <string>

namespace VelmTest
{

VirtualPad::VirtualPad()
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        throw std::runtime_error(std::string("no joystick layer: ") + SDL_GetError());
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit per axis, the lowest for axis 0: six axes give 0x3F.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Velm test pad";
    // SDL hands this pointer back to Rumbled, so the object must stay at one address while plugged
    // in.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::Rumbled;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        throw std::runtime_error(std::string("cannot attach a virtual pad: ") + SDL_GetError());
    joystick = SDL_JoystickOpen(index);
    if (joystick == nullptr)
        throw std::runtime_error(std::string("cannot open the virtual pad: ") + SDL_GetError());
    id = SDL_JoystickInstanceID(joystick);
}

VirtualPad::~VirtualPad()
{
    Unplug();
}

int VirtualPad::Rumbled(void* self, Uint16 low, Uint16 high)
{
    static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
    // Zero tells SDL that the rumble succeeded.
    return 0;
}

void VirtualPad::Set(SDL_GameControllerAxis axis, Sint16 value)
{
    if (joystick == nullptr)
        return;
    // The virtual pad's triggers are axes of the whole range, at rest at its bottom, which
    // SDL's mapping halves into the trigger's 0 to 32767.
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // A trigger at 0 becomes -32768, 16384 becomes 0 and 32767 becomes 32766.
    SDL_JoystickSetVirtualAxis(joystick, axis, trigger ? static_cast<Sint16>(2 * value - 32768) : value);
}

void VirtualPad::Hold(SDL_GameControllerButton button, bool down)
{
    if (joystick != nullptr)
        SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Unplug()
{
    if (joystick == nullptr)
        return;
    SDL_JoystickClose(joystick);
    // The null handle makes a second Unplug, such as the destructor's, return early.
    joystick = nullptr;
    // Detaching takes a device index, which shifts as devices come and go, so it is looked up
    // afresh by instance id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
        {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

void ReadPadsWithoutFocus()
{
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

void PollEvents()
{
    Orvane::Engine::Instance().PollEvents();
}

} // namespace VelmTest
