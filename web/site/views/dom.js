// Elements made in one expression: el('li', { className: 'x', dataset: { y: '1' } }, child, ...),
// each child a node or a text, or an array of them (undefined and null are none).
export function el(tag, { dataset = {}, ...props } = {}, ...children) {
    const node = Object.assign(document.createElement(tag), props);
    Object.assign(node.dataset, dataset);
    node.append(...children.flat().filter((child) => child !== undefined && child !== null));
    return node;
}
