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

// Distinct colours and mean brightness (0..255) of what the page shows now.
export async function imageStats(page) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data) => {
    const blob = await (await fetch("data:image/png;base64," + data)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext("2d");
    g.drawImage(bitmap, 0, 0);
    const pixels = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const colours = new Set();
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
    }
    return { colours: colours.size, brightness: Math.round(sum / (pixels.length / 4)) };
  }, png);
}

// The running game in a page: its log lines, gestures, the page's visibility and clock.
export class Game {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on("console", (m) => this.lines.push(m.text()));
    page.on("pageerror", (e) => this.lines.push("pageerror: " + e.message));
  }

  saw(pattern) {
    return this.lines.some((l) => (typeof pattern === "string" ? l.includes(pattern) : pattern.test(l)));
  }

  wait(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  async swipe(x0, y0, x1, y1, steps = 6) {
    await this.page.touchscreen.touchStart(x0, y0);
    for (let i = 1; i <= steps; ++i) {
      await this.page.touchscreen.touchMove(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
      await this.wait(30);
    }
    await this.page.touchscreen.touchEnd();
  }

  // The gear at the top left, on a phone-size page.
  async openSettings() {
    await this.page.touchscreen.tap(33, 157);
    await this.wait(1500);
  }

  // The settings panel's import button, answered with `file` in the file picker.
  async importSave(file) {
    const [chooser] = await Promise.all([this.page.waitForFileChooser({ timeout: 15000 }),
                                         this.page.touchscreen.tap(267, 329)]);
    await chooser.accept([file]);
  }

  // Until the data folder's last change is in IndexedDB.
  async waitForFlush() {
    await this.wait(200);
    await this.page.waitForFunction(() => !Module.facetFlushing(), { timeout: 30000 });
  }

  // What switching away and back does to the page, told through the visibility the page reads.
  async setHidden(hidden) {
    await this.page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  }

  // The wall clock the game reads (Date.now) moves on; the frame clock does not jump.
  async moveClock(seconds) {
    await this.page.evaluate((s) => {
      const now = Date.now.bind(Date);
      Date.now = () => now() + s * 1000;
    }, seconds);
  }
}
