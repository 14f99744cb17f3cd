// The site's pages, once per language: the index with the catalogue, and a view for every
// program. English pages stand at the site's top, and each other language's in a folder of its
// own (hu/), so that a page and its twin in the other language link to each other.
import fs from 'node:fs';
import path from 'node:path';
import { escapeHtml, fillPart, readParts } from './templates.mjs';

export const LANGUAGES = [
    { lang: 'en', folder: '' },
    { lang: 'hu', folder: 'hu/' },
];

// The catalogue's descriptions are plain text, perhaps with `code` spans.
const inline = (text) => escapeHtml(text).replace(/`([^`]+)`/g, '<code>$1</code>');

export function readTemplates(webDir) {
    const read = (name) => readParts(fs.readFileSync(path.join(webDir, 'templates', name), 'utf8'));
    return { page: read('page.html'), index: read('index.html'), program: read('program.html') };
}

// What every page of one language needs: its texts, the way to the site's top, the twin, and
// the scripts of its head (see writePages).
function language({ lang, folder }, texts, heads) {
    const twin = LANGUAGES.find((other) => other.lang !== lang);
    return {
        lang,
        folder,
        heads,
        texts: texts[lang],
        root: folder ? '../' : '',
        twinLang: twin.lang,
        twinOf: (file) => (folder ? '../' : '') + twin.folder + file,
    };
}

// The texts that boot.js says where the page's module cannot: they ride on its script element.
const bootTexts = (texts) =>
    JSON.stringify(Object.fromEntries(Object.entries(texts).filter(([key]) => key.startsWith('boot.'))));

// The link to the same page in the other language.
const languageSwitch = (templates, at, file) =>
    fillPart(templates.page, 'switch', { twin: at.twinOf(file), twinLang: at.twinLang }, at.texts);

function page(templates, at, file, { title, body, first = '', scripts = '' }) {
    const twin = at.twinOf(file);
    const values = {
        lang: at.lang,
        policy: at.heads.policy,
        languageScript: at.heads.language,
        root: at.root,
        twin,
        twinLang: at.twinLang,
        bootTexts: escapeHtml(bootTexts(at.texts)),
        title: escapeHtml(title),
        first,
        scripts,
        body,
    };
    return fillPart(templates.page, 'page', values, at.texts) + '\n';
}

function indexPage(templates, at, groups, tasks) {
    const t = templates.index;
    const sections = groups.map((group) => {
        const items = group.programs.map((p) => {
            const count = tasks.get(p.name)?.length ?? 0;
            return fillPart(t, 'item', {
                name: p.name,
                summary: inline(at.texts[`catalogue.program.${p.name}`]),
                tasks: count === 0 ? '' : fillPart(t, 'tasks', { name: p.name, count }, at.texts),
            });
        });
        return fillPart(t, 'section', {
            title: escapeHtml(at.texts[`catalogue.group.${group.folder}`]),
            folder: group.folder,
            items: items.join('\n'),
        });
    });
    const count = groups.reduce((n, g) => n + g.programs.length, 0);
    const intro = escapeHtml(at.texts['page.index.intro'].replace('{count}', count));
    const values = {
        switch: languageSwitch(templates, at, 'index.html'),
        intro,
        sections: sections.join('\n'),
    };
    const body = fillPart(t, 'body', values, at.texts);
    return page(templates, at, 'index.html', {
        title: at.texts['page.siteTitle'],
        body,
        scripts: fillPart(t, 'scripts', { root: at.root }) + '\n',
    });
}

// The program's tasks, listed in its view, each opened by its link (and where a teacher makes a
// task of their own, task-author.js).
function taskList(t, at, tasks) {
    const items = tasks.map((task) =>
        fillPart(
            t,
            'taskitem',
            {
                slug: task.slug,
                title: escapeHtml(task.title[at.lang]),
                kind: escapeHtml(at.texts[`task.kind.${task.kind}`]),
            },
            at.texts,
        ),
    );
    return fillPart(t, 'tasks', { count: tasks.length, items: items.join('\n') }, at.texts);
}

function programPage(templates, at, program, files, hljs, tasks) {
    const t = templates.program;
    const tabs = files.map((f, i) =>
        fillPart(t, 'tab', { i, selected: i === 0, tabindex: i === 0 ? 0 : -1, file: escapeHtml(f.name) }),
    );
    const panels = files.map((f, i) =>
        fillPart(t, 'panel', {
            i,
            file: escapeHtml(f.name),
            hidden: i === 0 ? '' : ' hidden',
            code: hljs.highlight(f.text, { language: 'cpp' }).value,
        }),
    );
    const body = fillPart(
        t,
        'body',
        {
            switch: languageSwitch(templates, at, `${program.name}.html`),
            name: program.name,
            summary: inline(at.texts[`catalogue.program.${program.name}`]),
            folder: program.folder,
            tasks: taskList(t, at, tasks),
            tabs: tabs.join(''),
            panels: panels.join('\n'),
        },
        at.texts,
    );
    return page(templates, at, `${program.name}.html`, {
        title: `${program.name} - ${at.texts['page.siteTitle']}`,
        // The program starts downloading first: it takes longest; the terminal and the texts
        // come next.
        first:
            fillPart(t, 'head', {
                root: at.root,
                name: program.name,
                lang: at.lang,
                startScript: at.heads.start,
            }) + '\n',
        scripts: fillPart(t, 'scripts', { root: at.root }) + '\n',
        body,
    });
}

// Writes every page of every language into siteDir. programs: name -> { files }; heads: the
// scripts that stand in the pages' heads, { language, start } (language.js on every page, start.js
// on a program's view), and the pages' policy, which names them.
export function writePages(siteDir, { webDir, groups, programs, tasks, texts, hljs, heads }) {
    const templates = readTemplates(webDir);
    for (const [name, script] of Object.entries({ language: heads.language, start: heads.start })) {
        // A page's parser would end the script at the first "</script".
        if (/<\/script|<!--/i.test(script)) throw new Error(`${name}.js cannot stand in a page as it is`);
    }
    for (const where of LANGUAGES) {
        const at = language(where, texts, heads);
        const dir = path.join(siteDir, where.folder);
        fs.mkdirSync(dir, { recursive: true });
        fs.writeFileSync(path.join(dir, 'index.html'), indexPage(templates, at, groups, tasks));
        for (const program of groups.flatMap((g) => g.programs)) {
            const { files } = programs.get(program.name);
            fs.writeFileSync(
                path.join(dir, `${program.name}.html`),
                programPage(templates, at, program, files, hljs, tasks.get(program.name) ?? []),
            );
        }
    }
}
