#pragma once

// Connects the record store's user hooks to the program's prompts, message
// pump, exit hook and number format.
void installStoreBridge();
