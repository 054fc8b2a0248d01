#pragma once

#include "platform/ftp.h"

// Asked once per server: a certificate (or SFTP host key) the system does not
// trust is shown by its fingerprint, and on "Yes" the open project keeps that
// fingerprint, so later logins take exactly that server without asking.
namespace FtpTrust {

// True when the user trusted the presented fingerprint; `settings` then carries it.
bool AskAndKeep(const Ftp::Result& failure, Ftp::Settings& settings);
// The open project's TLS, SFTP and trusted fingerprint onto settings whose
// account came from a window's fields.
void ApplyProject(Ftp::Settings& settings);

} // namespace FtpTrust
