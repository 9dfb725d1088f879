#pragma once

// Makes both drag-and-drop kits known to scene and template files: the element-and-container
// kit ("DragAndDropElement", "DragAndDropContainer") and the central dispatcher's components
// ("calvex::DragAndDropManager", "calvex::DragAndDropElement", "calvex::DragAndDropReceiver").
void RegisterDragDropComponents();
