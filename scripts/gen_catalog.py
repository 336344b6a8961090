#!/usr/bin/env python3
"""Generates the sample catalog: assets/catalog/ (list and one file per add-on), the icons and
screenshots under assets/images/, and the add-on files (small zip archives with a manifest) under
assets/addons/. The output is deterministic; run it again after changing ADDONS.

    python3 scripts/gen_catalog.py [--assets DIR]
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import io
import json
import shutil
import uuid
import zipfile
from pathlib import Path

from gen_png import Canvas, lerp

ROOT = Path(__file__).resolve().parent.parent
NAMESPACE = uuid.UUID("6f1c3a52-8d1e-4b7a-9c55-2f0d7e4a1b90")
ZIP_TIME = (2024, 1, 1, 0, 0, 0)

# Screenshot shapes: landscape 16:9, wide 21:9 (wider than the screen's widest undistorted ratio)
# and portrait 9:16.
LANDSCAPE = (960, 540)
WIDE = (1260, 540)
PORTRAIT = (540, 960)

# key, kind, colour, file key, versions, screenshot shapes, names and descriptions per locale.
ADDONS = [
    dict(key="truck", kind="vehicle", color=(214, 92, 38), file="addons/vehicles/truck.mcaddon",
         versions="1.20.0 - 1.20.80\n1.19.x\n1.18.x", shots=[LANDSCAPE, LANDSCAPE, LANDSCAPE],
         name={"en": "Heavy Truck", "ru": "Тяжёлый грузовик", "de": "Schwerer Lastwagen"},
         description={"en": "A big six-wheel truck with a working trailer, headlights and a horn.",
                      "ru": "Большой шестиколёсный грузовик с прицепом, фарами и гудком.",
                      "de": "Ein großer Lastwagen mit sechs Rädern, Anhänger, Scheinwerfern und Hupe."}),
    dict(key="bus", kind="vehicle", color=(242, 181, 29), file="addons/vehicles/bus.mcaddon",
         versions="1.20.x\n1.19.x", shots=[LANDSCAPE, LANDSCAPE],
         name={"en": "City Bus", "ru": "Городской автобус", "de": "Stadtbus"},
         description={"en": "Drive your friends around town in a bus with twenty seats and opening doors.",
                      "ru": "Катайте друзей по городу на автобусе с двадцатью местами и открывающимися дверями.",
                      "de": "Fahre deine Freunde im Bus mit zwanzig Sitzen und Türen, die sich öffnen, durch die Stadt."}),
    dict(key="tractor", kind="vehicle", color=(58, 150, 64), file="addons/vehicles/tractor.mcaddon",
         versions="", shots=[LANDSCAPE, LANDSCAPE],
         name={"en": "Farm Tractor", "ru": "Фермерский трактор", "de": "Traktor"},
         description={"en": "A tractor that ploughs fields and plants seeds as it drives. Works in every version.",
                      "ru": "Трактор, который пашет поле и сажает семена на ходу. Работает в любой версии.",
                      "de": "Ein Traktor, der beim Fahren pflügt und sät. Läuft in jeder Version."}),
    dict(key="police", kind="vehicle", color=(40, 70, 160), file="addons/vehicles/police.mcaddon",
         versions="1.21.x", shots=[WIDE, LANDSCAPE],
         name={"en": "Police Car", "ru": "Полицейская машина", "de": "Polizeiauto"},
         description={"en": "A fast patrol car with a siren and flashing lights.",
                      "ru": "Быстрая патрульная машина с сиреной и мигалками.",
                      "de": "Ein schneller Streifenwagen mit Sirene und Blaulicht."}),
    dict(key="ambulance", kind="vehicle", color=(220, 50, 60), file="addons/vehicles/ambulance.mcaddon",
         versions="1.20.x\n1.21.x", shots=[PORTRAIT, PORTRAIT],
         name={"en": "Ambulance", "ru": "Скорая помощь", "de": "Krankenwagen"},
         description={"en": "An ambulance with a stretcher that heals whoever lies on it.",
                      "ru": "Машина скорой помощи с носилками, которые лечат того, кто на них лежит.",
                      "de": "Ein Krankenwagen mit einer Trage, die heilt, wer darauf liegt."}),
    dict(key="helicopter", kind="vehicle", color=(90, 100, 110), file="addons/vehicles/helicopter.mcaddon",
         versions="1.20.x", shots=[],
         name={"en": "Helicopter", "ru": "Вертолёт", "de": "Hubschrauber"},
         description={"en": "Take off from any roof and fly over your world.",
                      "ru": "Взлетайте с любой крыши и летайте над своим миром.",
                      "de": "Starte von jedem Dach und fliege über deine Welt."}),
    dict(key="dragon", kind="mob", color=(128, 40, 150), file="addons/mobs/dragon.mcaddon",
         versions="1.19.x\n1.20.x", shots=[LANDSCAPE, PORTRAIT, WIDE],
         name={"en": "Dragons", "ru": "Драконы", "de": "Drachen"},
         description={"en": "Tame a dragon, ride it and watch it breathe fire.",
                      "ru": "Приручите дракона, летайте на нём и смотрите, как он дышит огнём.",
                      "de": "Zähme einen Drachen, reite ihn und sieh zu, wie er Feuer speit."}),
    dict(key="zombies", kind="mob", color=(96, 140, 60), file="addons/mobs/zombies.mcaddon",
         versions="1.20.x", shots=[LANDSCAPE, LANDSCAPE],
         name={"en": "Zombie Apocalypse", "ru": "Зомби-апокалипсис", "de": "Zombie-Apokalypse"},
         description={"en": "New kinds of zombies come out at night. Build walls and survive until morning.",
                      "ru": "По ночам выходят новые виды зомби. Стройте стены и доживите до утра.",
                      "de": "Nachts kommen neue Zombiearten. Baue Mauern und überlebe bis zum Morgen."}),
    dict(key="castle", kind="map", color=(150, 130, 110), file="addons/maps/castle.mcworld",
         versions="1.18.x\n1.19.x\n1.20.x\n1.21.x", shots=[LANDSCAPE, LANDSCAPE, LANDSCAPE],
         name={"en": "Medieval Castle", "ru": "Средневековый замок", "de": "Mittelalterliche Burg"},
         description={"en": "A whole castle map with towers, a throne room and hidden passages.",
                      "ru": "Карта с целым замком: башни, тронный зал и тайные ходы.",
                      "de": "Eine Karte mit einer ganzen Burg: Türme, Thronsaal und geheime Gänge."}),
    dict(key="city", kind="map", color=(70, 160, 200), file="addons/maps/city.mcworld",
         versions="1.21.x", shots=[LANDSCAPE, WIDE],
         name={"en": "Modern City", "ru": "Современный город", "de": "Moderne Stadt"},
         description={"en": "Skyscrapers, roads and a harbour, ready to explore.",
                      "ru": "Небоскрёбы, дороги и порт — всё готово для прогулок.",
                      "de": "Wolkenkratzer, Straßen und ein Hafen, bereit zum Erkunden."}),
    dict(key="furniture", kind="pack", color=(160, 100, 60), file="addons/furniture.mcpack",
         versions="1.20.x", shots=[LANDSCAPE, PORTRAIT],
         name={"en": "Furniture Pack", "ru": "Набор мебели", "de": "Möbelpaket"},
         description={"en": "Sofas, tables, lamps and a fridge that keeps your food.",
                      "ru": "Диваны, столы, лампы и холодильник, в котором хранится еда.",
                      "de": "Sofas, Tische, Lampen und ein Kühlschrank für dein Essen."}),
    dict(key="shaders", kind="pack", color=(240, 140, 180), file="addons/shaders.mcpack",
         versions="1.20.x\n1.21.x", shots=[WIDE, LANDSCAPE],
         name={"en": "Soft Shaders", "ru": "Мягкие шейдеры", "de": "Sanfte Shader"},
         description={"en": "Warm sunsets, waving grass and clear water.",
                      "ru": "Тёплые закаты, колышущаяся трава и прозрачная вода.",
                      "de": "Warme Sonnenuntergänge, wogendes Gras und klares Wasser."}),
]


def darker(color, amount=0.45):
    return lerp(color, (0, 0, 0), amount)


def lighter(color, amount=0.45):
    return lerp(color, (255, 255, 255), amount)


def draw_subject(c, kind, color, cx, ground, unit):
    """A simple picture of the add-on standing on the ground line, `unit` pixels to a block."""
    if kind == "vehicle":
        c.rect(cx - 5 * unit, ground - 4 * unit, cx + 3 * unit, ground - unit, color)
        c.rect(cx + 3 * unit, ground - 3 * unit, cx + 5 * unit, ground - unit, darker(color, 0.2))
        c.rect(cx + 3.3 * unit, ground - 2.8 * unit, cx + 4.6 * unit, ground - 2 * unit, (200, 230, 250))
        for wx in (cx - 3.5 * unit, cx + 3.5 * unit):
            c.circle(wx, ground - unit, unit, (30, 30, 30))
            c.circle(wx, ground - unit, unit * 0.45, (160, 160, 160))
    elif kind == "mob":
        c.circle(cx, ground - 3 * unit, 3 * unit, color)
        c.circle(cx - unit, ground - 3.8 * unit, unit * 0.6, (255, 255, 255))
        c.circle(cx + unit, ground - 3.8 * unit, unit * 0.6, (255, 255, 255))
        c.circle(cx - unit, ground - 3.8 * unit, unit * 0.25, (0, 0, 0))
        c.circle(cx + unit, ground - 3.8 * unit, unit * 0.25, (0, 0, 0))
        c.rect(cx - 1.5 * unit, ground - 2 * unit, cx + 1.5 * unit, ground - 1.6 * unit, darker(color))
    elif kind == "map":
        for i, h in enumerate((5, 8, 6, 9, 4)):
            x = cx + (i - 2.5) * 2 * unit
            c.rect(x, ground - h * unit, x + 1.7 * unit, ground, lerp(color, (255, 255, 255), i * 0.08))
            c.rect(x + 0.5 * unit, ground - (h - 1) * unit, x + 1.2 * unit, ground - (h - 1.7) * unit, (250, 230, 120))
    else:
        for i in range(3):
            x = cx + (i - 1.5) * 3 * unit
            c.rect(x, ground - (3 + i) * unit, x + 2.6 * unit, ground, lighter(color, i * 0.15))


def icon(addon):
    c = Canvas(256, 256)
    color = addon["color"]
    c.vertical_gradient(lighter(color, 0.25), darker(color, 0.35))
    c.rect(0, 0, 256, 10, lighter(color, 0.5))
    c.rect(0, 246, 256, 256, darker(color, 0.55))
    c.circle(128, 112, 78, lighter(color, 0.6))
    draw_subject(c, addon["kind"], color, 128, 160, 14)
    c.centered_text(214, addon["key"], 4, (255, 255, 255), shadow=(0, 0, 0))
    return c


def screenshot(addon, index, size):
    width, height = size
    c = Canvas(width, height)
    color = addon["color"]
    ground = int(height * 0.72)
    sky_top = lerp((70, 130, 220), color, 0.15 * index)
    c.vertical_gradient(sky_top, (200, 225, 250), 0, ground)
    c.vertical_gradient((90, 170, 70), (50, 110, 40), ground, height)
    c.circle(width * 0.82, height * 0.16, min(width, height) * 0.07, (255, 236, 140))
    unit = min(width, height) // 18
    draw_subject(c, addon["kind"], color, width // 2, ground, unit)
    c.text(24, 24, str(index + 1), 12, (255, 255, 255))
    c.centered_text(height - height // 12, addon["name"]["en"], max(3, width // 200), (255, 255, 255),
                    shadow=(20, 20, 20))
    return c


def manifest(addon):
    header_uuid = str(uuid.uuid5(NAMESPACE, addon["key"] + "/header"))
    module_uuid = str(uuid.uuid5(NAMESPACE, addon["key"] + "/module"))
    return {
        "format_version": 2,
        "header": {"name": addon["name"]["en"], "description": addon["description"]["en"],
                   "uuid": header_uuid, "version": [1, 0, 0]},
        "modules": [{"type": "data" if addon["kind"] != "pack" else "resources",
                     "uuid": module_uuid, "version": [1, 0, 0]}],
    }


def addon_archive(addon):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        def put(name, data):
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data)

        put("manifest.json", json.dumps(manifest(addon), indent=2, ensure_ascii=False) + "\n")
        small = Canvas(64, 64, addon["color"])
        small.centered_text(32, addon["key"][:2], 3, (255, 255, 255))
        put("pack_icon.png", small.png())
        lines = [f"pack.name={addon['name']['en']}", f"pack.description={addon['description']['en']}"]
        put("texts/en_US.lang", "\n".join(lines) + "\n")
    return buffer.getvalue()


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    assets = parser.parse_args().assets

    for folder in ("catalog", "images/icons", "images/screenshots", "addons"):
        shutil.rmtree(assets / folder, ignore_errors=True)

    keys = [a["key"] for a in ADDONS]
    assert len(set(keys)) == len(keys), "add-on keys must be unique"
    listing = []
    for addon in ADDONS:
        key = addon["key"]
        icon_path = f"images/icons/{key}.png"
        icon(addon).save(assets / icon_path)
        shots = []
        for i, size in enumerate(addon["shots"]):
            shot_path = f"images/screenshots/{key}_{i + 1}.png"
            screenshot(addon, i, size).save(assets / shot_path)
            shots.append(shot_path)
        archive = assets / addon["file"]
        archive.parent.mkdir(parents=True, exist_ok=True)
        archive.write_bytes(addon_archive(addon))
        write_json(assets / "catalog" / f"{key}.json",
                   {"Key": key, "Versions": addon["versions"], "Icon": icon_path, "Screenshots": shots,
                    "FileKey": addon["file"]})
        listing.append(f"{key}.json")
    write_json(assets / "catalog" / "addons.json", {"Addons": listing})
    print(f"wrote {len(ADDONS)} add-ons to {assets}")


if __name__ == "__main__":
    main()
