#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/scroll/Outline.h"

// The registry of the outlines of a list's cells, on the list's content rectangle (the root).
// The root puts a child instance on each of its direct children (the cells); each child records
// the outlines of its subtree in the root while it is enabled, so that the root can switch them
// all on or off at once, touching only the records whose state changes.
class QGScrollListContent : public engine::UIBehaviour {
public:
    struct QGScrollListContentChild {
        std::vector<engine::Ref<Outline>> outlines;
        bool previousOutlinesState = true;
    };

    QGScrollListContent();
    ~QGScrollListContent() override;

    bool outlineEnabled = true;
    bool isChild = false;
    engine::Ref<QGScrollListContent> parentContent;
    std::shared_ptr<QGScrollListContentChild> childRegistration;
    engine::Ref<engine::Transform> myTransform;
    std::vector<std::shared_ptr<QGScrollListContentChild>> children;

    // Root: the present outline state for every record.
    void enableOutline(bool _enable);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;

    static void Register();

private:
    void AddChildComponents();
    void RegisterInParent();
    void UnregisterFromParent();
    void AddRecord(const std::shared_ptr<QGScrollListContentChild>& record);
    void RemoveRecord(const std::shared_ptr<QGScrollListContentChild>& record);
};
