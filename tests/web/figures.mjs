// Measures the browser build in headless Chromium: download size (total and gzip), time from
// navigation to the first drawn frame on localhost, frame times while the first picture draws
// at device pixel ratios 1 and 3 (with the drawing buffer the page chose), and memory. With
// --screenshots DIR it also takes web-phone.png (390×844) and web-desktop.png (1280×800).
// Usage: node figures.mjs WEB_FOLDER [--screenshots DIR]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { StaticServer } from "./static_server.mjs";
import { launchBrowser, PHONE, DESKTOP, waitForFrames, Game } from "./browser.mjs";

const folder = process.argv[2];
const shotsAt = process.argv.indexOf("--screenshots");
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

function downloadSizes() {
  const files = [];
  const walk = (dir) => {
    for (const name of fs.readdirSync(dir)) {
      const file = path.join(dir, name);
      if (fs.statSync(file).isDirectory())
        walk(file);
      else
        files.push(file);
    }
  };
  walk(folder);
  let total = 0;
  let gzip = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    gzip += packed;
    console.log(`  ${path.relative(folder, file).padEnd(24)} ${mb(bytes.length).padStart(10)}  gzip ${mb(packed)}`);
  }
  console.log(`download: ${mb(total)}, gzip ${mb(gzip)}`);
}

async function firstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.setCacheEnabled(i > 0);
    await page.goto(url + "?lang=en&seed=3");
    await waitForFrames(page, 1);
    times.push(Math.round(await page.evaluate(() => Number(document.body.dataset.facetFirstFrame))));
    await page.close();
  }
  console.log(`first drawn frame after navigation: ${times.join(", ")} ms (first visit, then cached)`);
}

async function frameTimes(browser, url, ratio) {
  const page = await browser.newPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: ratio });
  await page.goto(url + "?lang=en&seed=3");
  await waitForFrames(page, 30);
  const game = new Game(page);
  // Taps keep the pens drawing fast over the whole window measured.
  const tapping = (async () => {
    for (let i = 0; i < 20; ++i) {
      await page.touchscreen.tap(195, 420);
      await game.wait(250);
    }
  })();
  const result = await page.evaluate(() => new Promise((resolve) => {
    const gaps = [];
    let last = 0;
    const step = (t) => {
      if (last)
        gaps.push(t - last);
      last = t;
      if (gaps.length < 240)
        requestAnimationFrame(step);
      else
        resolve(gaps);
    };
    requestAnimationFrame(step);
  }));
  await tapping;
  result.sort((a, b) => a - b);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width,
                                            document.getElementById("canvas").height]);
  const heap = await page.evaluate(() => HEAPU8.length);
  const metrics = await page.metrics();
  const median = result[Math.floor(result.length / 2)];
  const p90 = result[Math.floor(result.length * 0.9)];
  console.log(`ratio ${ratio}: frame ${median.toFixed(1)} ms median, ${p90.toFixed(1)} ms p90; ` +
              `drawing buffer ${canvas[0]}x${canvas[1]}; WebAssembly memory ${mb(heap)}, ` +
              `JS heap ${mb(metrics.JSHeapUsedSize)}`);
  await page.close();
}

async function screenshot(browser, url, viewport, file) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url + "?lang=en&seed=3");
  await waitForFrames(page, 150);
  await page.screenshot({ path: file });
  await page.close();
}

downloadSizes();
const server = new StaticServer(folder);
const url = await server.start();
const browser = await launchBrowser();
try {
  await firstFrame(browser, url);
  await frameTimes(browser, url, 1);
  await frameTimes(browser, url, 3);
  if (shots) {
    await screenshot(browser, url, PHONE, path.join(shots, "web-phone.png"));
    await screenshot(browser, url, DESKTOP, path.join(shots, "web-desktop.png"));
  }
} finally {
  await browser.close();
  await server.stop();
}
