#pragma once

#include "ftp/ftp_client_thread.h"
#include "platform/ftp.h"

#include <string>

class TMySimpleTable;

// A project's FTP account and how it is reached, read in one place for every
// FTP user (the FTP page, the upload windows, the verbs, the key file):
//   FTPURL FTPPORT FTPUSER FTPPASSWD FTPPATH  the account and its folder
//   FTPTLS    "0": TLS when the server offers it; else TLS required (new projects)
//   FTPSFTP   "1": SFTP in place of FTP
//   FTPTRUST  the trusted certificate or host key fingerprint
//   FTPLOWER  "1": upload names in lower case (as older versions did)
namespace ProjectFtp {

inline constexpr const char* kRequireTls = "FTPTLS";
inline constexpr const char* kSftp = "FTPSFTP";
inline constexpr const char* kTrusted = "FTPTRUST";
inline constexpr const char* kLowerCase = "FTPLOWER";

// The current row's account and security; `folder` gets FTPPATH ("/" when empty).
Ftp::Settings Settings(TMySimpleTable& project, std::string* folder = nullptr);
// The security part alone, for settings whose account came from elsewhere
// (the FTP page's fields).
void ApplySecurity(TMySimpleTable& project, Ftp::Settings& settings);
bool LowerCaseNames(TMySimpleTable& project);
// The same for a transfer thread, with the project's name case.
void ApplySecurity(TMySimpleTable& project, TFTPClientThread::Params& params);
// Keeps `fingerprint` as the project's trusted one (the row is posted).
void Trust(TMySimpleTable& project, const std::string& fingerprint);

} // namespace ProjectFtp
