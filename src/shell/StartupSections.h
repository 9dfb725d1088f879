#pragma once

// Gives every section of the start-up download its receiver (DataLoader::ReceiveSection): the
// data tables' own, the picture versions, the team roles of the social screens and the
// tutorial's progress. The start-up calls it before each download; calling it again changes
// nothing.
void RegisterStartupSections();
