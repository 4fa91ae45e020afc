// The system's Chromium, headless, for the browser test and the figures: software WebGL, a fresh
// profile each launch, none of the browser's own network traffic.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "facet-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to start as root; a normal user keeps it.
  if (process.getuid && process.getuid() === 0)
    args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.FACET_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    protocolTimeout: 120000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Waits until the game has drawn `frames` frames (the page counts them in Module.facetFrames).
export async function waitForFrames(page, frames, timeout = 90000) {
  await page.waitForFunction((n) => window.Module && Module.facetFrames >= n, { timeout, polling: 100 },
                             frames);
}
