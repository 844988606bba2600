-- Prices of the company's items (or of the items one shop sells, at the shop's price and discount), with
-- their stock. Parameters: :IntCompId, :IntDeptId (0 = whole company; else items its shops and godowns
-- keep), :IntShopId (0 = the company list), :strItemCate (comma-joined ids, empty for all), :IntItemID
-- (0 = every item), :Intactive (1 = active items only), :strBrand (a brand name, or the group's brand list
-- " in ['A','B']", empty for all), :IntStock (1 = only items having stock).
WITH RECURSIVE dept(id) AS (
    SELECT DepartmentID FROM aDepartmentMaster WHERE DepartmentID = coalesce(CAST(:IntDeptId AS INTEGER), 0)
    UNION SELECT d.DepartmentID FROM aDepartmentMaster d JOIN dept ON d.ParentDepartmentID = dept.id
),
priced AS (
    SELECT NULL AS ShopID, i.ItemID, i.SellingPrice, 0 AS DiscountPercent, t.Stock
    FROM aItem i JOIN vwSellingTotalStockWithNegative t ON t.ItemID = i.ItemID
    WHERE coalesce(CAST(:IntShopId AS INTEGER), 0) = 0 AND i.CompanyID = CAST(:IntCompId AS INTEGER)
      AND (coalesce(CAST(:IntDeptId AS INTEGER), 0) <= 0
           OR i.ItemID IN (SELECT ItemID FROM vwDepWiseItems WHERE DepartmentID IN (SELECT id FROM dept)))
    UNION ALL
    SELECT q.ShopID, q.ItemID, q.SellingPrice, d.DiscountPercent, q.Stock
    FROM vwInquiryShopStock q JOIN aShopItemDetail d ON d.ShopID = q.ShopID AND d.ItemID = q.ItemID
    WHERE coalesce(CAST(:IntShopId AS INTEGER), 0) > 0 AND q.ShopID = CAST(:IntShopId AS INTEGER)
)
SELECT p.ShopID, i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.Part_Code, i.ItemCategoryID,
       c.CategoryNameDescription, i.Active, i.CostPrice, p.SellingPrice, p.DiscountPercent,
       round(p.SellingPrice * (100 - p.DiscountPercent) / 100, 2) AS NetPrice, p.Stock
FROM priced p
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE (coalesce(:strItemCate, '') = ''
       OR ',' || replace(:strItemCate, ' ', '') || ',' LIKE '%,' || i.ItemCategoryID || ',%')
  AND (coalesce(CAST(:IntItemID AS INTEGER), 0) = 0 OR i.ItemID = CAST(:IntItemID AS INTEGER))
  AND (coalesce(CAST(:Intactive AS INTEGER), 0) = 0 OR i.Active = 1)
  AND (coalesce(CAST(:IntStock AS INTEGER), 0) = 0 OR p.Stock > 0)
  AND (trim(coalesce(:strBrand, '')) = ''
       OR (ltrim(:strBrand) LIKE 'in [%' AND instr(:strBrand, '''' || replace(i.Brand, '''', '''''') || '''') > 0)
       OR (ltrim(:strBrand) NOT LIKE 'in [%' AND i.Brand = trim(:strBrand)))
ORDER BY c.CategoryNameDescription, i.ItemCode
