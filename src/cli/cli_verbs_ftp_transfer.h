#pragma once

#include "platform/ftp.h"

#include <QString>

class CliContext;

// zephlon ftp put|get: one file or a folder tree to, or one file from, the
// web server of a project or of an ftp://, ftps:// or sftp:// address.
int CliFtpTransfer(CliContext& cli);

// Where an ftp verb goes: a project's FTP settings (its security fields, its
// folder) or an address. TLS is required unless the project has it off or
// --allow-plain is given; --trust-fingerprint trusts one certificate or host key.
struct CliFtpTarget {
    Ftp::Settings settings;
    QString remotePath;  // absolute: the address's path or the project's folder, then `remote`
    bool lowerCaseNames = false;
};
// False with the message written.
bool CliResolveFtpTarget(const CliContext& cli, const QString& target, const QString& remote, CliFtpTarget* out);
// The failure line of an FTP call; an untrusted server's fingerprint comes
// with the way to trust it.
QString CliFtpFailure(const QString& what, const Ftp::Result& result);
