"""A 计算书 as a reader gets it on paper: printed by Chromium to A4 PDF and read back with
pdftotext."""
import os
import subprocess


def print_to_text(report, work):
    """The report printed by Chromium to A4 PDF, as pdftotext reads it, page by page."""
    pdf = os.path.join(work, "report.pdf")
    profile = os.path.join(work, "profile")
    subprocess.run(
        ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--user-data-dir=" + profile, "--print-to-pdf=" + pdf, "--no-pdf-header-footer",
         "file://" + report],
        capture_output=True, timeout=300, check=True)
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"],
                          capture_output=True, check=True).stdout.decode()
    pages = [[line.strip() for line in page.splitlines()] for page in text.split("\f")]
    return [page for page in pages if any(page)]
