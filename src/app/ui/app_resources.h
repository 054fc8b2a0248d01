#pragma once

// Registers the pictures compiled into the window library (a static library's
// resources are not registered on their own).
void initAppResources();
