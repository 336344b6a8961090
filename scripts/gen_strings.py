#!/usr/bin/env python3
"""Generates the string tables assets/strings/<locale>.json, the locale list
assets/strings/locales.json and the flag pictures under assets/images/flags/. The add-on names and
descriptions come from the catalog generator's ADDONS.

    python3 scripts/gen_strings.py [--assets DIR] [--check]
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import json
import os
import shutil
import tempfile
from pathlib import Path

from gen_catalog import ADDONS, write_json
from gen_png import Canvas

ROOT = Path(__file__).resolve().parent.parent

LOCALES = [
    {"code": "en", "name": "English"},
    {"code": "ru", "name": "Русский"},
    {"code": "de", "name": "Deutsch"},
]

POPUPS = {
    "en": {"ChoosenAddon": "Do you want to choose {addonName}?",
           "DoYouWantInstall": "Do you want to install {addonName}?"},
    "ru": {"ChoosenAddon": "Выбрать {addonName}?",
           "DoYouWantInstall": "Установить {addonName}?"},
    # German quotes the name, so that the question reads as German around an English-looking name.
    "de": {"ChoosenAddon": "Möchtest du „{addonName}“ auswählen?",
           "DoYouWantInstall": "Möchtest du „{addonName}“ installieren?"},
}

# General page texts. Page titles end in "Title" so that they do not collide with the button
# labels of the same word ("Addons", "Settings").
UI = {
    "en": {
        "StartMenuTitle": "Add-on Catalog", "AddonsTitle": "Add-ons", "SettingsTitle": "Settings",
        "PoliticsTitle": "Privacy policy", "InstructionTitle": "How to install", "NoConnectionTitle": "No connection",
        "PoliticsText": "This app does not ask for your name, e-mail or contacts.\n\n"
                        "The ad networks in the app may use an advertising identifier to show ads that suit you. "
                        "You can refuse personalised ads in the consent form.\n\n"
                        "Anonymous usage statistics help us find and fix errors.",
        "InstructionText": "1. Choose an add-on in the list.\n2. Press Install and wait until it is downloaded.\n"
                           "3. Press Open: the game starts and imports the add-on.\n"
                           "4. Turn the add-on on in the settings of your world.",
        "NoConnectionText": "Check your internet connection and try again.",
        "Play": "Play", "Addons": "Add-ons", "Settings": "Settings", "Back": "Back", "Install": "Install",
        "Open": "Open", "Retry": "Retry", "Reload": "Reload", "Accept": "Accept", "MoreInfo": "More info",
        "Downloading": "Downloading...", "TransferProgress": "{done} of {total} MB · {speed} MB/s", "TimeLeft": "{minutes}:{seconds} left", "RetryingIn": "Trying again in {seconds} s", "DecimalSeparator": ".", "Installed": "Installed", "Loading": "Loading...",
        "SupportedVersions": "Supported versions:", "AllVersions": "Works in all versions",
        "Language": "Language", "Sound": "Sound", "BackToMenu": "Back to menu",
        "RateUs": "Rate us", "MoreMods": "More add-ons", "Share": "Share", "Close": "Close",
        "Exit": "Exit", "ExitQuestion": "Do you want to leave the app?", "ShareTitle": "Share the app",
        "CopiedToClipboard": "The link is on the clipboard.", "Done": "Done", "LanguageName": "English",
        "PrivacyChoices": "Privacy choices",
        "Update": "Update", "Remove": "Remove", "RemoveQuestion": "Remove {addonName} from this device?",
        "Search": "Search", "SearchHint": "Name or description", "NoAddonMatches": "No add-on matches", "AllVersionsFilter": "All",
    },
    "ru": {
        "StartMenuTitle": "Каталог аддонов", "AddonsTitle": "Аддоны", "SettingsTitle": "Настройки",
        "PoliticsTitle": "Политика конфиденциальности", "InstructionTitle": "Как установить",
        "NoConnectionTitle": "Нет подключения",
        "PoliticsText": "Приложение не запрашивает ваше имя, почту или контакты.\n\n"
                        "Рекламные сети в приложении могут использовать рекламный идентификатор, чтобы показывать "
                        "подходящую рекламу. Отказаться от персонализированной рекламы можно в форме согласия.\n\n"
                        "Анонимная статистика помогает нам находить и исправлять ошибки.",
        "InstructionText": "1. Выберите аддон в списке.\n2. Нажмите «Установить» и дождитесь загрузки.\n"
                           "3. Нажмите «Открыть»: игра запустится и импортирует аддон.\n"
                           "4. Включите аддон в настройках своего мира.",
        "NoConnectionText": "Проверьте подключение к интернету и попробуйте снова.",
        "Play": "Играть", "Addons": "Аддоны", "Settings": "Настройки", "Back": "Назад", "Install": "Установить",
        "Open": "Открыть", "Retry": "Повторить", "Reload": "Обновить", "Accept": "Принять",
        "MoreInfo": "Подробнее", "Downloading": "Загрузка...", "TransferProgress": "{done} из {total} МБ · {speed} МБ/с", "TimeLeft": "осталось {minutes}:{seconds}", "RetryingIn": "Новая попытка через {seconds} с", "DecimalSeparator": ",", "Installed": "Установлено",
        "Loading": "Загрузка...", "SupportedVersions": "Поддерживаемые версии:",
        "AllVersions": "Работает во всех версиях", "Language": "Язык", "Sound": "Звук", "BackToMenu": "В меню",
        "RateUs": "Оценить", "MoreMods": "Другие аддоны", "Share": "Поделиться", "Close": "Закрыть",
        "Exit": "Выйти", "ExitQuestion": "Выйти из приложения?", "ShareTitle": "Поделиться приложением",
        "CopiedToClipboard": "Ссылка скопирована в буфер обмена.", "Done": "Готово", "LanguageName": "Русский",
        "PrivacyChoices": "Настройки конфиденциальности",
        "Update": "Обновить", "Remove": "Удалить", "RemoveQuestion": "Удалить {addonName} с устройства?",
        "Search": "Поиск", "SearchHint": "Название или описание", "NoAddonMatches": "Ничего не найдено", "AllVersionsFilter": "Все",
    },
    "de": {
        "StartMenuTitle": "Add-on-Katalog", "AddonsTitle": "Add-ons", "SettingsTitle": "Einstellungen",
        "PoliticsTitle": "Datenschutz", "InstructionTitle": "So installierst du", "NoConnectionTitle": "Keine Verbindung",
        "PoliticsText": "Diese App fragt nicht nach deinem Namen, deiner E-Mail oder deinen Kontakten.\n\n"
                        "Die Werbenetzwerke der App können eine Werbe-ID nutzen, um passende Werbung zu zeigen. "
                        "Personalisierte Werbung kannst du im Zustimmungsformular ablehnen.\n\n"
                        "Anonyme Nutzungsstatistiken helfen uns, Fehler zu finden und zu beheben.",
        "InstructionText": "1. Wähle ein Add-on in der Liste.\n2. Tippe auf Installieren und warte auf den Download.\n"
                           "3. Tippe auf Öffnen: das Spiel startet und importiert das Add-on.\n"
                           "4. Schalte das Add-on in den Einstellungen deiner Welt ein.",
        "NoConnectionText": "Prüfe deine Internetverbindung und versuche es erneut.",
        "Play": "Spielen", "Addons": "Add-ons", "Settings": "Einstellungen", "Back": "Zurück",
        "Install": "Installieren", "Open": "Öffnen", "Retry": "Erneut versuchen", "Reload": "Neu laden",
        "Accept": "Akzeptieren", "MoreInfo": "Mehr Infos", "Downloading": "Wird geladen...", "TransferProgress": "{done} von {total} MB · {speed} MB/s", "TimeLeft": "noch {minutes}:{seconds}", "RetryingIn": "Neuer Versuch in {seconds} s", "DecimalSeparator": ",",
        "Installed": "Installiert", "Loading": "Lädt...", "SupportedVersions": "Unterstützte Versionen:",
        "AllVersions": "Läuft in allen Versionen", "Language": "Sprache", "Sound": "Ton", "BackToMenu": "Zum Menü",
        "RateUs": "Bewerten", "MoreMods": "Mehr Add-ons", "Share": "Teilen", "Close": "Schließen",
        "Exit": "Beenden", "ExitQuestion": "Möchtest du die App verlassen?", "ShareTitle": "App teilen",
        "CopiedToClipboard": "Der Link liegt in der Zwischenablage.", "Done": "Fertig", "LanguageName": "Deutsch",
        "PrivacyChoices": "Datenschutz-Optionen",
        "Update": "Update", "Remove": "Entfernen", "RemoveQuestion": "„{addonName}“ von diesem Gerät entfernen?",
        "Search": "Suche", "SearchHint": "Name oder Beschreibung", "NoAddonMatches": "Kein Add-on passt", "AllVersionsFilter": "Alle",
    },
}

# The consent form of the simulated ad network.
CONSENT = {
    "en": {"Title": "Your privacy",
           "Text": "We and our partners use data to show you ads that fit. You can change your choice later.",
           "Accept": "Consent", "Decline": "Do not consent"},
    "ru": {"Title": "Ваша конфиденциальность",
           "Text": "Мы и наши партнёры используем данные, чтобы показывать подходящую рекламу. "
                   "Свой выбор можно изменить позже.",
           "Accept": "Согласен", "Decline": "Не согласен"},
    "de": {"Title": "Deine Privatsphäre",
           "Text": "Wir und unsere Partner nutzen Daten, um dir passende Werbung zu zeigen. "
                   "Du kannst deine Wahl später ändern.",
           "Accept": "Zustimmen", "Decline": "Ablehnen"},
}

# Short notices of the toast: why an install, an opening, a link, the privacy choices or keeping a
# setting failed.
TOAST = {
    "en": {"DiskIsFull": "Not enough space on the disk", "NoAccess": "No permission to write the add-on",
           "FileMissing": "The add-on file is missing", "ConnectionLost": "Connection lost",
           "InstallFailed": "The add-on could not be installed",
           "NoAppToOpen": "No app to open this add-on is installed. It is saved in {path}",
           "AddonDeleted": "The add-on file was deleted: install it again",
           "OpenNotSupported": "Add-ons cannot be opened on this device",
           "OpenFailed": "The add-on could not be opened",
           "NoBrowser": "No browser is installed to open the link",
           "PrivacyChoicesUnavailable": "The privacy choices need the internet: try again when online",
           "SettingNotSaved": "The setting could not be saved", "RemoveFailed": "The add-on could not be removed: {reason}"},
    "ru": {"DiskIsFull": "Недостаточно места на диске", "NoAccess": "Нет прав на запись аддона",
           "FileMissing": "Файл аддона отсутствует", "ConnectionLost": "Соединение потеряно",
           "InstallFailed": "Не удалось установить аддон",
           "NoAppToOpen": "Нет приложения, которое откроет этот аддон. Он сохранён в {path}",
           "AddonDeleted": "Файл аддона удалён: установите его снова",
           "OpenNotSupported": "На этом устройстве аддоны открыть нельзя",
           "OpenFailed": "Не удалось открыть аддон",
           "NoBrowser": "Не установлен браузер, чтобы открыть ссылку",
           "PrivacyChoicesUnavailable": "Для настроек конфиденциальности нужен интернет: попробуйте позже",
           "SettingNotSaved": "Не удалось сохранить настройку", "RemoveFailed": "Не удалось удалить дополнение: {reason}"},
    "de": {"DiskIsFull": "Nicht genug Speicherplatz", "NoAccess": "Keine Berechtigung, das Add-on zu speichern",
           "FileMissing": "Die Add-on-Datei fehlt", "ConnectionLost": "Verbindung verloren",
           "InstallFailed": "Das Add-on konnte nicht installiert werden",
           "NoAppToOpen": "Keine App zum Öffnen dieses Add-ons installiert. Es liegt in {path}",
           "AddonDeleted": "Die Add-on-Datei wurde gelöscht: installiere sie erneut",
           "OpenNotSupported": "Add-ons lassen sich auf diesem Gerät nicht öffnen",
           "OpenFailed": "Das Add-on konnte nicht geöffnet werden",
           "NoBrowser": "Kein Browser installiert, um den Link zu öffnen",
           "PrivacyChoicesUnavailable": "Die Datenschutz-Optionen brauchen Internet: versuche es online erneut",
           "SettingNotSaved": "Die Einstellung konnte nicht gespeichert werden", "RemoveFailed": "Das Add-on konnte nicht entfernt werden: {reason}"},
}


def flag(code):
    c = Canvas(120, 80, (255, 255, 255))
    if code == "en":
        # English is spoken in many nations, so it gets no nation's flag: a globe on slate blue.
        c.rect(0, 0, 120, 80, (55, 90, 127))
        c.circle(60, 40, 29, (242, 245, 248))
        c.circle(60, 40, 24, (55, 90, 127))
        c.rect(33, 38, 88, 42, (242, 245, 248))
        c.rect(58, 13, 62, 67, (242, 245, 248))
        c.rect(39, 25, 81, 28, (242, 245, 248))
        c.rect(39, 52, 81, 55, (242, 245, 248))
    elif code == "ru":
        c.rect(0, 27, 120, 54, (0, 57, 166))
        c.rect(0, 54, 120, 80, (213, 43, 30))
    elif code == "de":
        c.rect(0, 0, 120, 27, (0, 0, 0))
        c.rect(0, 27, 120, 54, (221, 0, 0))
        c.rect(0, 54, 120, 80, (255, 206, 0))
    else:
        raise ValueError(f"no flag drawn for {code}")
    return c


def tables(code):
    addon_table = {}
    for addon in ADDONS:
        addon_table[addon["key"] + "Name"] = addon["name"][code]
        addon_table[addon["key"] + "Description"] = addon["description"][code]
    return {
        "AddonDataTable": addon_table,
        "ChoosenAddonPopUp": {"ChoosenAddon": POPUPS[code]["ChoosenAddon"]},
        "AddonMoreInfoPage": {"DoYouWantInstall": POPUPS[code]["DoYouWantInstall"]},
        "UI": UI[code],
        "Consent": CONSENT[code],
        "Toast": TOAST[code],
    }


def check(assets):
    """Fails when the tables and flags in `assets` are not what this script makes: a string added
    to the JSON by hand would be lost at the next run."""
    with tempfile.TemporaryDirectory() as made:
        write(Path(made))
        wrong = [str(Path(folder) / name)
                 for folder in ("strings", "images/flags")
                 for name in sorted(os.listdir(Path(made) / folder))
                 if not (assets / folder / name).is_file()
                 or (assets / folder / name).read_bytes() != (Path(made) / folder / name).read_bytes()]
    if wrong:
        sys.exit("gen_strings.py: these files are not what the script makes (add the strings to it): " +
                 ", ".join(wrong))
    print("the string tables and flags are the script's own")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    options = parser.parse_args()
    if options.check:
        check(options.assets)
    else:
        write(options.assets)


def write(assets):
    (assets / "images").mkdir(parents=True, exist_ok=True)
    (assets / "strings").mkdir(parents=True, exist_ok=True)

    shutil.rmtree(assets / "images" / "flags", ignore_errors=True)
    english_keys = set(UI["en"])
    listing = []
    for locale in LOCALES:
        code = locale["code"]
        assert set(UI[code]) == english_keys, f"UI table of {code} has other keys than English"
        for name, table in (("Consent", CONSENT), ("Toast", TOAST)):
            assert set(table[code]) == set(table["en"]), f"{name} table of {code} has other keys than English"
        write_json(assets / "strings" / f"{code}.json", tables(code))
        flag_path = f"images/flags/{code}.png"
        flag(code).save(assets / flag_path)
        listing.append({"code": code, "name": locale["name"], "flag": flag_path})
    write_json(assets / "strings" / "locales.json", {"locales": listing})
    print(f"wrote {len(LOCALES)} locales to {assets / 'strings'}")


if __name__ == "__main__":
    main()
