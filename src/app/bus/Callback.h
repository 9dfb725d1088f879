#pragma once

#include "core/Callback.h"

// The game's listener types: Callback<> (no argument) up to Callback<T, U, V, X>, with identity
// (target and method), so that a listener rebuilt later unsubscribes the one subscribed.
template <class... Args>
using Callback = core::Callback<Args...>;
