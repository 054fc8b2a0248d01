#pragma once

class TfmSpider;

// Each subsystem puts its tools (buttons, pages, menus, project parts) into the
// main window through one function of its own windows library.
void RegisterSubsystemTools(TfmSpider* window);
void RegisterSpiderTools(TfmSpider* window);
void RegisterSubmissionTools(TfmSpider* window);
