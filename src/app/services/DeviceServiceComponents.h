#pragma once

// Registers the components of the device-service wrappers (game-services button, social
// network, rating prompt, push handler, video button, screenshot sharing). Call once at
// start-up with the other registrations, before scenes load.
void RegisterDeviceServiceComponents();
