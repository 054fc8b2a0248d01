#pragma once

#include "cli/cli_context.h"

// Each verb's job; the table in cli.cpp names them with their usage.
int CliProjects(CliContext& cli);
int CliProject(CliContext& cli);
int CliUrls(CliContext& cli);
int CliSpider(CliContext& cli);
int CliAudit(CliContext& cli);
int CliSitemap(CliContext& cli);
int CliEngines(CliContext& cli);
int CliSubmit(CliContext& cli);
int CliStats(CliContext& cli);
int CliAnalyze(CliContext& cli);
int CliMeta(CliContext& cli);
int CliImport(CliContext& cli);
int CliUpdate(CliContext& cli);
int CliFtp(CliContext& cli);
int CliDoorway(CliContext& cli);
int CliReport(CliContext& cli);
int CliTasks(CliContext& cli);
int CliScheduler(CliContext& cli);
int CliRank(CliContext& cli);
int CliLinkage(CliContext& cli);

// Shared checks of the verbs' arguments; each writes its one line on failure.
// A whole number within [low, high].
bool CliNumber(const CliContext& cli, const QString& option, int low, int high, int* out);
// An http:// or https:// address.
bool CliIsWebAddress(const QString& text);
