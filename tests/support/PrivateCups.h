#pragma once

// A print service of the test's own: a CUPS daemon whose configuration, spool, logs and printed
// PDFs all live in a temporary folder, reached only through a local socket in that folder. While
// it runs, CUPS_SERVER points this process (libcups, lp, Qt's print plugin) and the programs it
// starts at that socket; the machine's own print service is never touched.
//
// The PDF queue uses Debian's cups-pdf, whose configuration folder is fixed at /etc/cups and
// whose output goes to the user's home. To keep it inside the fixture, the daemon runs in a
// mount namespace of its own in which the fixture's configuration folder stands in for
// /etc/cups. Where namespaces are not permitted, the PDF queue's printer is instead a small
// backend of the fixture's own that turns the same filtered job into a PDF with Ghostscript,
// as cups-pdf does (uses_cups_pdf() tells which).

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace velmora::testing {

class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Empty while the daemon runs; otherwise why it cannot run here (for GTEST_SKIP).
  const std::string& skip_reason() const { return skip_reason_; }
  bool uses_cups_pdf() const { return namespaced_; }
  const std::string& socket() const { return socket_; }
  // Where the PDF queues write their jobs.
  const std::string& pdf_folder() const { return pdf_folder_; }

  // Adds an enabled, accepting queue that writes every job as a PDF into pdf_folder().
  // Returns "" or what went wrong.
  std::string AddPdfQueue(const std::string& name);
  // Adds an enabled, accepting queue whose printer fails after the first bytes of every job;
  // `error_policy` is the queue's printer-error-policy (stop-printer, abort-job, retry-job...).
  std::string AddFailingQueue(const std::string& name, const std::string& error_policy);
  // Runs a CUPS program against the daemon ({"cupsdisable", "Q"}); true when it succeeds.
  // `output` receives what it wrote.
  bool Command(const std::vector<std::string>& words, std::string* output = nullptr) const;

  // The complete PDFs in pdf_folder(), waiting up to `timeout` until there are `count`.
  std::vector<std::string> WaitForPdfs(size_t count, std::chrono::milliseconds timeout) const;
  // The daemon's page log: a line "QUEUE USER JOB [TIME] total SHEETS ..." for each job.
  std::string PageLog() const;
  // The end of the daemon's log, for messages of failed tests.
  std::string LogTail() const;

 private:
  bool Start();
  std::string AddQueue(const std::vector<std::string>& lpadmin_words) const;
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_, socket_, pdf_folder_, skip_reason_;
  std::string old_cups_server_;
  bool had_cups_server_ = false;
  bool namespaced_ = false;
  pid_t pid_ = -1;
};

}  // namespace velmora::testing
