#pragma once

namespace engine {

// Registers every UI component with the component registry, with the fields scene files may
// set (enumerations by name, UI events as lists of persistent calls). Call once at start-up
// (and in tests that load UI scenes); calling again is harmless.
void RegisterUIComponents();

}  // namespace engine
