/*
 * Registers the folder's layout groups by name, so that scene and template data can create them
 * and set the listed members. Values the groups compute for themselves are left out of the member
 * lists.
 */
#include "ui/layout/LayoutComponents.h"

#include "core/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RefTraits.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRegistration.h"
#include "ui/layout/FlowLayout.h"
#include "ui/layout/GridBestFitLayout.h"
#include "ui/layout/LayoutDynamicScrollerHelper.h"
#include "ui/layout/PaginedGridLayout.h"
#include "ui/layout/VirtualizableElement.h"

void RegisterLayoutComponents() {
    // The groups below name LayoutGroup as their base, so it has to be registered first; the
    // lookup avoids registering the UI components again when that is already done.
    if (core::Reflect::FindByType<engine::LayoutGroup>() == nullptr)
        engine::RegisterUIComponents();
    // Abstract: scenes add concrete kinds, which take its members with Base<>().
    core::Reflect::Register<VirtualizableElement>("VirtualizableElement").NoFactory();
    engine::ComponentRegistry::Register<PaginedGridLayout>("PaginedGridLayout")
        .Base<engine::LayoutGroup>()
        .Member("cellSize", &PaginedGridLayout::cellSize)
        .Member("spacing", &PaginedGridLayout::spacing)
        .Member("previousPageButton", &PaginedGridLayout::previousPageButton)
        .Member("nextPageButton", &PaginedGridLayout::nextPageButton)
        .Member("currentPage", &PaginedGridLayout::currentPage);
    engine::ComponentRegistry::Register<FlowLayout>("FlowLayout")
        .Base<engine::LayoutGroup>()
        .Member("cellAlignement", &FlowLayout::cellAlignement)
        .Member("spacingX", &FlowLayout::spacingX)
        .Member("spacingY", &FlowLayout::spacingY);
    // cellSize and the column and row counts are not listed, as the horizontal placement
    // overwrites them.
    engine::ComponentRegistry::Register<GridBestFitLayout>("GridBestFitLayout")
        .Base<engine::LayoutGroup>()
        .Member("spacing", &GridBestFitLayout::spacing);
    // No own members: scroll is looked up at each horizontal input pass, and previousHeight is
    // rewritten by the vertical placement.
    engine::ComponentRegistry::Register<LayoutDynamicScrollerHelper>("LayoutDynamicScrollerHelper")
        .Base<engine::LayoutGroup>();
}
