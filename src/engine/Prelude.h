#pragma once

// The everyday engine names for game code (which lives in the global namespace).

#include "core/Math.h"
#include "core/Value.h"
#include "engine/AsyncOperation.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using core::Color;
using core::Color32;
using core::Quaternion;
using core::Rect;
using core::Value;
using core::Vector2;
using core::Vector3;
using core::Vector4;

using engine::AsyncOperation;
using engine::Behaviour;
using engine::Component;
using engine::Coroutine;
using engine::CustomYieldInstruction;
using engine::GameObject;
using engine::MethodTable;
using engine::NextFrame;
using engine::RectTransform;
using engine::Ref;
using engine::Routine;
using engine::Scene;
using engine::SendMessageOptions;
using engine::Time;
using engine::Transform;
using engine::WaitForEndOfFrame;
using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;

using engine::Destroy;
using engine::DestroyImmediate;
using engine::DontDestroyOnLoad;
using engine::FindObjectOfType;
using engine::FindObjectsOfType;
