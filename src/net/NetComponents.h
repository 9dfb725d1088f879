#pragma once

// Registers the components and records of src/net (the site records, the reachability check, the
// account session) with the scene component registry and core::Reflect.
void RegisterNetComponents();
