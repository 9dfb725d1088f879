/*
 * Keeps, on a list's content object, one record per enabled cell with the outlines found under
 * that cell. The same class plays both roles: the instance with isChild false is the root and adds
 * a child instance to each cell, and a child puts its record into the root's children when enabled
 * and takes it out when disabled. The record is shared by both, the child holding it in
 * childRegistration. The root's outlineEnabled is the state that enableOutline spreads and that
 * newly registered cells take over.
 */
#include "ui/scroll/QGScrollListContent.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

QGScrollListContent::QGScrollListContent() = default;
QGScrollListContent::~QGScrollListContent() = default;

// The state is stored before the loop so that cells registering later start with it. Being called
// every frame by the list's Update, it skips records already in that state, and so does little
// while the scroll speed stays on one side of the threshold.
void QGScrollListContent::enableOutline(bool _enable) {
    outlineEnabled = _enable;
    for (const auto& record : children) {
        if (record->previousOutlinesState == _enable) {
            continue;
        }
        for (const engine::Ref<Outline>& outline : record->outlines) {
            // An outline may have gone since the record was made, so each reference is checked.
            if (Outline* o = outline.get()) {
                o->SetEnabled(_enable);
            }
        }
        record->previousOutlinesState = _enable;
    }
}

void QGScrollListContent::Awake() {
    myTransform = transform();
}

void QGScrollListContent::OnEnable() {
    RegisterInParent();
}

void QGScrollListContent::Start() {
    if (!isChild) {
        // Cells made before the first layout pass are never reported as a change of children.
        AddChildComponents();
        return;
    }
    // Second chance for a child whose OnEnable ran before its parent was known; a child already
    // registered is left alone.
    if (childRegistration == nullptr) {
        RegisterInParent();
    }
}

void QGScrollListContent::OnDisable() {
    UnregisterFromParent();
}

void QGScrollListContent::OnTransformChildrenChanged() {
    if (!isChild) {
        AddChildComponents();
        return;
    }
    // The cell's subtree changed: its record must list the outlines it holds now.
    UnregisterFromParent();
    RegisterInParent();
}

// Can run again at every change of children: a cell that already has the component is skipped, so
// only new cells get one.
void QGScrollListContent::AddChildComponents() {
    engine::Transform* self = transform();
    for (int32_t i = 0; i < self->childCount(); ++i) {
        engine::GameObject* child = self->GetChild(i)->gameObject();
        if (child->GetComponent<QGScrollListContent>() != nullptr) {
            continue;
        }
        auto* added = child->AddComponent<QGScrollListContent>();
        added->isChild = true;
        added->parentContent = this;
        // Added to an active cell, it was enabled before it knew its root.
        if (added->isActiveAndEnabled()) {
            added->RegisterInParent();
        }
    }
}

void QGScrollListContent::RegisterInParent() {
    QGScrollListContent* root = parentContent.get();
    // The last condition prevents a second record for the same cell, as OnEnable, Start and
    // AddChildComponents may each call this.
    if (!isChild || root == nullptr || childRegistration != nullptr) {
        return;
    }
    auto record = std::make_shared<QGScrollListContentChild>();
    for (Outline* outline : gameObject()->GetComponentsInChildren<Outline>(true)) {
        record->outlines.emplace_back(outline);
        outline->SetEnabled(root->outlineEnabled);
    }
    record->previousOutlinesState = true;
    childRegistration = record;
    root->AddRecord(record);
}

void QGScrollListContent::UnregisterFromParent() {
    if (childRegistration == nullptr) {
        return;
    }
    // If the root is already gone, the child just drops its own hold on the record.
    if (QGScrollListContent* root = parentContent.get()) {
        root->RemoveRecord(childRegistration);
    }
    childRegistration.reset();
}

void QGScrollListContent::AddRecord(const std::shared_ptr<QGScrollListContentChild>& record) {
    children.push_back(record);
}

// Matches by pointer, so only the very record the child registered is removed, not another one
// with equal contents.
void QGScrollListContent::RemoveRecord(const std::shared_ptr<QGScrollListContentChild>& record) {
    children.erase(std::remove(children.begin(), children.end(), record), children.end());
}

void QGScrollListContent::Register() {
    engine::ComponentRegistry::Register<QGScrollListContent>("QGScrollListContent")
        .Member("outlineEnabled", &QGScrollListContent::outlineEnabled)
        .Member("isChild", &QGScrollListContent::isChild)
        .Member("parentContent", &QGScrollListContent::parentContent);
}
