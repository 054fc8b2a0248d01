#pragma once

#include "cli/cli_context.h"

// Each verb's job; the table in cli.cpp names them with their usage.
int CliProjects(CliContext& cli);
int CliProject(CliContext& cli);
int CliUrls(CliContext& cli);
int CliSpider(CliContext& cli);
int CliAudit(CliContext& cli);
int CliSitemap(CliContext& cli);
int CliChanges(CliContext& cli);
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
int CliAccount(CliContext& cli);
int CliSearchConsole(CliContext& cli);
// `linkage SITE --source bing-api`.
int CliLinkageApi(CliContext& cli);
// `urls PROJECT select|unselect URL...|--all` and `project engines PROJECT`.
int CliUrlsSelect(CliContext& cli, const QString& name, bool select, const QStringList& given);
int CliProjectEngines(CliContext& cli, const QString& name);

// Shared checks of the verbs' arguments; each writes its one line on failure.
// A whole number within [low, high].
bool CliNumber(const CliContext& cli, const QString& option, int low, int high, int* out);
// The refusal of a project name in the words of the "New Project" dialog; empty when it is free and fits.
QString CliProjectNameRefusal(const QString& name);
// An http:// or https:// address.
bool CliIsWebAddress(const QString& text);
