<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>deleted category %1 and %n categories beneath it: %2 removed</source>
        <translation>
            <numerusform>deleted category %1 and %n category beneath it: %2 removed</numerusform>
            <numerusform>deleted category %1 and %n categories beneath it: %2 removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s)</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n picture</numerusform>
            <numerusform>%n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description file(s)</source>
        <translation>
            <numerusform>%n description file</numerusform>
            <numerusform>%n description files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>category %1 %2 and %n categories beneath it: %3</source>
        <translation>
            <numerusform>category %1 %2 and %n category beneath it: %3</numerusform>
            <numerusform>category %1 %2 and %n categories beneath it: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hidden categories with %1</source>
        <translation>
            <numerusform>%n hidden category with %1</numerusform>
            <numerusform>%n hidden categories with %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows of the transit table</source>
        <translation>
            <numerusform>%n row of the transit table</numerusform>
            <numerusform>%n rows of the transit table</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pictures (%1)</source>
        <translation>
            <numerusform>%n picture (%1)</numerusform>
            <numerusform>%n pictures (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n description files (%1)</source>
        <translation>
            <numerusform>%n description file (%1)</numerusform>
            <numerusform>%n description files (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n planned files exist (choose --if-exists overwrite, merge or ignore):</source>
        <translation>
            <numerusform>%n planned file exists (choose --if-exists overwrite, merge or ignore):</numerusform>
            <numerusform>%n planned files exist (choose --if-exists overwrite, merge or ignore):</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of the %1 packages cannot be imported; nothing was imported.</source>
        <translation>
            <numerusform>%n of the %1 packages cannot be imported; nothing was imported.</numerusform>
            <numerusform>%n of the %1 packages cannot be imported; nothing was imported.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) not carried: Paipai has no colour pictures</source>
        <translation>
            <numerusform>%n picture not carried: Paipai has no colour pictures</numerusform>
            <numerusform>%n pictures not carried: Paipai has no colour pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) not carried: the generic layout has no colour pictures</source>
        <translation>
            <numerusform>%n picture not carried: the generic layout has no colour pictures</numerusform>
            <numerusform>%n pictures not carried: the generic layout has no colour pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unfinished export files (%1)</source>
        <translation>
            <numerusform>%n unfinished export file (%1)</numerusform>
            <numerusform>%n unfinished export files (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n description(s) missing</source>
        <translation>
            <numerusform>, %n description missing</numerusform>
            <numerusform>, %n descriptions missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n column(s) not kept: %1</source>
        <translation>
            <numerusform>%n column not kept: %1</numerusform>
            <numerusform>%n columns not kept: %1</numerusform>
        </translation>
    </message>
</context>
</TS>
